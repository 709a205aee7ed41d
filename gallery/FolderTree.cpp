/*
 * Reads a gallery folder from disk once, recursively, into a tree of FolderNode values with each
 * level sorted by name, and offers two walks over that finished tree: collecting node texts of
 * four characters and counting nodes. The tree is a plain nested value, so callers hold a snapshot
 * that does not follow later changes on disk.
 */
#include "gallery/FolderTree.h"

#include "gallery/MonthFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kordavo::gallery {
namespace {

QFileInfoList entries(const QString &folder, QDir::Filters kind)
{
    // By name, as the list boxes show names: the file system's own order
    // would put 2014 above 2013.
    QFileInfoList list = QDir(folder).entryInfoList(kind | QDir::NoDotAndDotDot, QDir::Unsorted);
    // stable_sort keeps names that compare equal without regard to case in the order the unsorted
    // listing gave them.
    std::stable_sort(list.begin(), list.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return LessWithoutCase(a.fileName(), b.fileName());
    });
    return list;
}

FolderNode folderNode(const QFileInfo &info)
{
    FolderNode node{info.fileName(), info.absoluteFilePath(), FolderPicture, {}};
    if (info.isSymLink())
        return node;
    for (const QFileInfo &f : entries(node.path, QDir::Files))
        node.children.push_back({f.fileName(), f.absoluteFilePath(), FilePicture, {}});
    for (const QFileInfo &d : entries(node.path, QDir::Dirs))
        node.children.push_back(folderNode(d));
    return node;
}

void collectFourCharacterNodes(const FolderNode &node, QStringList &out)
{
    // Any node qualifies, files and the root included, so a file named "a.db" is collected next to
    // "2013".
    if (node.text.size() == 4)
        out << node.text;
    for (const FolderNode &child : node.children)
        collectFourCharacterNodes(child, out);
}

} // namespace

FolderNode BuildFolderTree(const QString &galleryFolder)
{
    QString folder = galleryFolder;
    // Trailing separators go so that fileName() yields the folder's own name: "gal/" would give an
    // empty name, while "gal" gives "gal"; the size check keeps a lone "/" intact.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(QDir::separator())))
        folder.chop(1);
    const QFileInfo info(folder);
    FolderNode root{info.fileName(), info.absoluteFilePath(), RootPicture, {}};
    if (!info.isDir())
        return root;
    for (const QFileInfo &d : entries(root.path, QDir::Dirs))
        root.children.push_back(folderNode(d));
    for (const QFileInfo &f : entries(root.path, QDir::Files))
        root.children.push_back({f.fileName(), f.absoluteFilePath(), FilePicture, {}});
    return root;
}

QStringList FourCharacterNodes(const FolderNode &root)
{
    QStringList out;
    collectFourCharacterNodes(root, out);
    return out;
}

int CountNodes(const FolderNode &root)
{
    // Starts at one for this node itself: a leaf gives 1, and a folder holding two files gives 3.
    int n = 1;
    for (const FolderNode &child : root.children)
        n += CountNodes(child);
    return n;
}

} // namespace kordavo::gallery
