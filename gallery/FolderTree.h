#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace kordavo::gallery {

// The node pictures of the folder tree.
enum NodePicture { RootPicture = 0, FolderPicture = 1, FilePicture = 2 };

struct FolderNode {
    QString text; // the file or folder name
    QString path; // absolute path
    int picture = FilePicture;
    std::vector<FolderNode> children;
};

// The tree of a gallery folder: the root carries the folder's own name and
// holds every subfolder - each with its files first, then its own
// subfolders - followed by the plain files of the gallery folder itself.
// Entries come sorted by name without regard to case (LessWithoutCase). A
// symbolic link to a folder is shown as a folder but not entered, so a link
// back to a parent cannot make the tree endless. A missing folder gives the
// root alone.
FolderNode BuildFolderTree(const QString &galleryFolder);

// The texts of all nodes with exactly four characters, each node before its
// children, depth first: the years to copy, in tree order.
QStringList FourCharacterNodes(const FolderNode &root);

// Number of nodes in the tree, the root included.
int CountNodes(const FolderNode &root);

} // namespace kordavo::gallery
