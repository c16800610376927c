/*
 * Maps a bar button item's type to what its view shows. Two parallel tables indexed by type give
 * each system type's title and resource picture name, while type 99 uses the item's own title and
 * project picture instead. init gives the item its iOSBarButtonItemView, and refresh then pushes
 * title, icon, type and tint into that view and asks for a redraw, so the item's plain setters
 * show nothing until refresh runs. Every table lookup passes isValidType first, so a stored type
 * outside the tables gets no title and no picture instead of indexing past the lists.
 */
#include "Canvas/iOSBarButtonItem.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/iOSBarButtonItemView.h"

QRectF iOSBarButtonItem::defaultFrameWithLocation(const QPointF& location)
{
    return QRectF(location, QSizeF(60, 31));
}

const QStringList& iOSBarButtonItem::titleWithType()
{
    // Both tables hold 23 entries. Types 7 to 20 have a title and a picture, types 5 and 6 have
    // neither, and 0 to 4, 21 and 22 have a title only.
    static const QStringList titles{
        QStringLiteral("Done"), QStringLiteral("Cancel"), QStringLiteral("Edit"), QStringLiteral("Save"),
        QStringLiteral("Add"), QString(""), QString(""), QStringLiteral("Compose"),
        QStringLiteral("Reply"), QStringLiteral("Action"), QStringLiteral("Organize"), QStringLiteral("Bookmarks"),
        QStringLiteral("Search"), QStringLiteral("Refresh"), QStringLiteral("Stop"), QStringLiteral("Camera"),
        QStringLiteral("Trash"), QStringLiteral("Play"), QStringLiteral("Pause"), QStringLiteral("Rewind"),
        QStringLiteral("Fast Forward"), QStringLiteral("Undo"), QStringLiteral("Redo"),
    };
    return titles;
}

const QStringList& iOSBarButtonItem::imageNameWithType()
{
    // The resource pictures are spelled "Buttom".
    static const QStringList names{
        QString(""), QString(""), QString(""), QString(""), QString(""), QString(""), QString(""),
        QStringLiteral("UIBarButtomSystemItemCompose"), QStringLiteral("UIBarButtomSystemItemReply"),
        QStringLiteral("UIBarButtomSystemItemAction"), QStringLiteral("UIBarButtomSystemItemOrganize"),
        QStringLiteral("UIBarButtomSystemItemBookmarks"), QStringLiteral("UIBarButtomSystemItemSearch"),
        QStringLiteral("UIBarButtomSystemItemRefresh"), QStringLiteral("UIBarButtomSystemItemStop"),
        QStringLiteral("UIBarButtomSystemItemCamera"), QStringLiteral("UIBarButtomSystemItemTrash"),
        QStringLiteral("UIBarButtomSystemItemPlay"), QStringLiteral("UIBarButtomSystemItemPause"),
        QStringLiteral("UIBarButtomSystemItemRewind"), QStringLiteral("UIBarButtomSystemItemForward"),
        QString(""), QString(""),
    };
    return names;
}

bool iOSBarButtonItem::isValidType(qint32 type)
{
    // Only the title table's size bounds the system types, so the picture table must keep the same
    // length: systemImage and refresh index it behind this same check. Example: 23 fails both
    // tests, and 99 passes the first.
    return type == customType || (type >= 0 && type < titleWithType().size());
}

void iOSBarButtonItem::init()
{
    iOSView::init();
    // The new view starts with its own defaults, and a back-button flag set before init is not
    // copied into it, so setBackButton has to run after init to reach it.
    setView(new iOSBarButtonItemView(QRectF(0, 0, 60, 30)));
}

iOSBarButtonItemView* iOSBarButtonItem::itemView() const
{
    // Null when there is no view or it is of another class; the callers in this file test for
    // that.
    return qobject_cast<iOSBarButtonItemView*>(view());
}

void iOSBarButtonItem::setBackButton(bool backButton)
{
    m_backButton = backButton;
    // Without a view the flag is only kept on the item.
    if (iOSBarButtonItemView* view = itemView())
        view->setIsBackButton(backButton);
}

Image iOSBarButtonItem::systemImage() const
{
    // Type 99 looks among the project's pictures by the item's own name; system types look among
    // the application resources.
    if (m_buttonType == customType)
        return CanvasProject::imageWithName(m_imageName);
    if (!isValidType(m_buttonType))
        return Image();
    return CanvasProject::resourceImageWithName(imageNameWithType().at(m_buttonType));
}

void iOSBarButtonItem::refresh()
{
    iOSBarButtonItemView* view = itemView();
    if (!view)
        return;
    // setTitle and setImageName matter only for type 99; a system type always shows its table
    // entries.
    if (m_buttonType == customType) {
        view->setTitle(m_title);
        view->setIcone(CanvasProject::imageWithName(m_imageName));
    } else if (isValidType(m_buttonType)) {
        // Example: type 9 shows the title Action and the resource picture for Action, while type 1
        // shows Cancel with an empty picture name.
        view->setTitle(titleWithType().at(m_buttonType));
        view->setIcone(CanvasProject::resourceImageWithName(imageNameWithType().at(m_buttonType)));
    } else {
        // Clearing both stops the view from keeping the text or icon of an earlier valid type.
        view->setTitle(QString(""));
        view->setIcone(Image());
    }
    // The view's calcButtonWidth reads this type to choose between the title and the icon.
    view->setButtonType(m_buttonType);
    view->setTintColor(m_tintColor);
    view->setNeedsDisplay();
}
