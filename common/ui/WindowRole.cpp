#include "common/ui/WindowRole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace kordavo {
namespace {

// The first of Qt's own classes the object's class is built on.
const char *qtBase(const QMetaObject *meta)
{
    for (; meta; meta = meta->superClass()) {
        const QLatin1StringView name(meta->className());
        if (name.startsWith(u'Q') && !name.contains(QLatin1StringView("::")))
            return meta->className();
    }
    return "";
}

QAccessibleInterface *plainWindow(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // Asked once per class up the chain: answer for the object's own class only.
    if (!widget || className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    if (widget->windowType() != Qt::Window || qstrcmp(qtBase(object->metaObject()), "QWidget") != 0)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void AnnounceAsWindow()
{
    static const bool installed = [] {
        QAccessible::installFactory(plainWindow);
        return true;
    }();
    (void)installed;
}

} // namespace kordavo
