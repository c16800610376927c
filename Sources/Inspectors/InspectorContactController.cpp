/*
 * Edits the list of link records held by a contact module. fillLinks keeps seven template links in
 * m_links and lists them in the pop-up in the same order, so the pop-up's index picks the template
 * that addLink copies into the module. reloadItems rebuilds every row view from the module's
 * links, giving each row its position as index and a copy of its record. Rows report back through
 * the delegate methods, which write the module's list at that index. The table asks for rows
 * through numberOfRowsInTableView, viewForRow and heightOfRow, and drags move entries through
 * RowDrag. Every change to the list rebuilds the rows, so their indices keep matching the list.
 */
#include "Inspectors/InspectorContactController.h"

#include "Inspectors/ContactLinksTableView.h"
#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorContactCellButton.h"
#include "Inspectors/InspectorContactCellHeader.h"
#include "Inspectors/InspectorContactCellMap.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/ProjectImageCopy.h"
#include "Inspectors/RowDrag.h"
#include "App/OneProject.h"
#include "Modules/ModuleContactFull.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QComboBox>
#include <QPushButton>
#include <utility>

namespace {
namespace inspectorcontact {

// Keys of a link record; Type holds one of the values below or 1 to 5 for a button link.
const QString kType = QStringLiteral("Type");
const QString kTitle = QStringLiteral("Title");
const QString kData = QStringLiteral("Data");
const QString kImageName = QStringLiteral("ImageName");
// Y of the table in the body; layoutBody also uses it to size the body.
constexpr int kTableTop = 46;

// Type values with their own row classes; reloadItems gives any other type a button row.
enum LinkType { ImageHeader = 99, Map = 90 };

// The picture of a button row: the open project's (resources first), or the
// application's own when no project is open.
Image pictogram(const QString& name)
{
    // No name gives a null image, so the button row shows no picture.
    if (name.isEmpty())
        return {};
    const Image image = ProjectImageCopy::projectImage(name);
    if (!image.isNull())
        return image;
    // Tried only when the project has no image of that name.
    const QImage common = OneProject::imageInCommonWithName(name);
    return common.isNull() ? Image() : Image(common);
}

} // namespace inspectorcontact
}

InspectorContactController::InspectorContactController()
{
    m_view = InspectorLayout::body(inspectorcontact::kTableTop);
    m_view->setObjectName(QStringLiteral("InspectorContact"));
    m_oLinksPopup = InspectorLayout::popup(QRect(16, 10, 150, 26), m_view, QStringLiteral("LinksPopup"));
    m_addButton = new QPushButton(Localized("INSPECTOR_CONTACT_ADD"), m_view);
    m_addButton->setObjectName(QStringLiteral("AddLink"));
    m_addButton->setGeometry(174, 10, 70, 26);
    connect(m_addButton, &QPushButton::clicked, this, [this] { addLink(); });
    m_oTableView = new ContactLinksTableView(this, m_view);
    m_oTableView->setFrameOrigin(QPointF(0, inspectorcontact::kTableTop));
    // Fills the pop-up before any module is set, so a kind can be chosen at once.
    fillLinks();
    InspectorLayout::shared<InspectorContactController>() = this;
}

InspectorContactController::~InspectorContactController()
{
    // Rows are not children of the body, so they are released here before the body goes.
    clearItems();
    delete m_view;
}

InspectorContactController* InspectorContactController::sharedController()
{
    return InspectorLayout::sharedController<InspectorContactController>();
}

QWidget* InspectorContactController::view() const
{
    return m_view;
}

ModuleContactFull* InspectorContactController::module() const
{
    return m_module;
}

void InspectorContactController::setModule(ModuleContactFull* module)
{
    m_module = module;
}

void InspectorContactController::setItem(OneModule* module)
{
    // Anything but a contact module leaves the module null, and reloadItems then builds no rows.
    setModule(dynamic_cast<ModuleContactFull*>(module));
    clearItems();
    // Also puts the pop-up back on its first kind.
    fillLinks();
    reloadItems();
}

void InspectorContactController::fillLinks()
{
    struct Kind {
        const char* title;
        int type;
        const char* data;
        const char* imageName;
    };
    // A null data or imageName leaves that key out of the record; an empty string stores the key
    // with empty text.
    static const Kind kinds[] = {
        {"Image Header", inspectorcontact::ImageHeader, nullptr, nullptr},
        {"Map", inspectorcontact::Map, nullptr, nullptr},
        {"Call us", 1, "+1 555 624 456", "PictoPhone"},
        {"Email", 2, "", "PictoMail"},
        {"Website", 3, "", "PictoWeb"},
        {"Twitter", 4, "", "PictoTwitter"},
        {"Facebook", 5, "", "PictoFacebook"},
    };
    m_links.clear();
    m_oLinksPopup->clear();
    for (const Kind& kind : kinds) {
        QVariantMap link{{inspectorcontact::kTitle, QString::fromUtf8(kind.title)}, {inspectorcontact::kType, qint64(kind.type)}};
        if (kind.data)
            link.insert(inspectorcontact::kData, QString::fromUtf8(kind.data));
        if (kind.imageName)
            link.insert(inspectorcontact::kImageName, QString::fromUtf8(kind.imageName));
        m_links.append(link);
        // The item's data is the type, but addLink picks the template by the item's position,
        // which matches m_links because both are appended in the same loop.
        m_oLinksPopup->addItem(link.value(inspectorcontact::kTitle).toString(), kind.type);
    }
    m_oLinksPopup->setCurrentIndex(0);
}

void InspectorContactController::addLink()
{
    const int index = m_oLinksPopup->currentIndex();
    // currentIndex is -1 when the pop-up is empty, which this refuses.
    if (!m_module || index < 0 || index >= m_links.size())
        return;
    // The module receives a copy of the template, so later edits to the row never touch m_links.
    m_module->addLink(m_links.at(index).toMap());
    // Rebuilt before the redraw so the new row has its index.
    reloadItems();
    m_module->refresh();
    announceInspectorChange(this);
}

void InspectorContactController::deleteLink(InspectorContactCellView* row)
{
    // A row index past the end, for example from rows built for an older list, changes nothing.
    if (!m_module || !row || row->index() < 0 || row->index() >= m_module->links().size())
        return;
    m_module->links().removeAt(row->index());
    reloadItems();
    m_module->refresh();
    announceInspectorChange(this);
}

void InspectorContactController::storeLink(InspectorContactCellView* row)
{
    if (!m_module || !row || row->index() < 0 || row->index() >= m_module->links().size())
        return;
    // Stores only: no redraw and no change announcement, so it can run on every keystroke.
    m_module->links()[row->index()] = row->linkItem();
}

void InspectorContactController::updateLinks(InspectorContactCellView* row)
{
    // An invalid row stores nothing, yet the module is still redrawn and the change announced.
    storeLink(row);
    if (!m_module)
        return;
    m_module->refresh();
    announceInspectorChange(this);
}

void InspectorContactController::clearItems()
{
    // A row may be the sender of what rebuilds the rows (its delete button):
    // it goes once that has returned.
    for (View* row : std::exchange(m_itemsViews, {})) {
        // Hidden and unparented at once so the old row vanishes now, although it is freed later.
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
}

void InspectorContactController::reloadItems()
{
    clearItems();
    // Without a module the list is empty and the table shows no rows.
    const QVariantList links = m_module ? m_module->links() : QVariantList();
    const double width = m_oTableView->width();
    for (qsizetype i = 0; i < links.size(); ++i) {
        const QVariantMap link = links.at(i).toMap();
        InspectorContactCellView* row = nullptr;
        // A record without Type reads as 0 and so gets a button row.
        switch (link.value(inspectorcontact::kType).toInt()) {
        case inspectorcontact::ImageHeader:
            row = new InspectorContactCellHeader(QRectF(0, 0, width, InspectorContactCellHeader::cellViewHeight()));
            break;
        case inspectorcontact::Map:
            row = new InspectorContactCellMap(QRectF(0, 0, width, InspectorContactCellMap::cellViewHeight()));
            break;
        default: {
            auto* button = new InspectorContactCellButton(QRectF(0, 0, width, InspectorContactCellButton::cellViewHeight()));
            button->setImage(inspectorcontact::pictogram(link.value(inspectorcontact::kImageName).toString()));
            button->setTitle(link.value(inspectorcontact::kTitle).toString());
            button->setData(link.value(inspectorcontact::kData).toString());
            row = button;
        }
        }
        // The index is the record's position in the module's list at the time of this rebuild.
        row->setIndex(qint32(i));
        row->setLinkItem(link);
        row->setDelegate(this);
        // Places the delete button for the subclass's frame.
        row->refresh();
        m_itemsViews.append(row);
    }
    m_oTableView->reloadData();
    // Resizes the body after the table has taken its new rows.
    layoutBody();
}

void InspectorContactController::layoutBody()
{
    // Body height is the table top, the table and an 8 point margin: a 150 high table gives 46 +
    // 150 + 8 = 204.
    m_view->setFrameSize(QSizeF(m_view->width(), inspectorcontact::kTableTop + m_oTableView->height() + 8));
}

int InspectorContactController::numberOfRowsInTableView(const ContactLinksTableView*) const
{
    return int(m_itemsViews.size());
}

View* InspectorContactController::viewForRow(const ContactLinksTableView*, int row) const
{
    // A row outside the built rows gives null.
    return row >= 0 && row < m_itemsViews.size() ? m_itemsViews.at(row) : nullptr;
}

double InspectorContactController::heightOfRow(const ContactLinksTableView* table, int row) const
{
    const View* view = viewForRow(table, row);
    // 48 for a missing row matches the base row height.
    return view ? view->frame().height() : 48;
}

void InspectorContactController::writeRows(const ContactLinksTableView*, int firstRow, QMimeData* pasteboard) const
{
    RowDrag::write(pasteboard, PasteboardType, firstRow);
}

bool InspectorContactController::acceptDrop(const ContactLinksTableView* table, const QMimeData* pasteboard, int row)
{
    // Only a row of this table, for the module on show, moves: anything else is refused.
    if (!table || table != m_oTableView || !m_module)
        return false;
    // An empty result refuses the drop; otherwise its first and second values go to moveEntry.
    const auto move = RowDrag::move(pasteboard, PasteboardType, row, m_module->links().size());
    if (!move)
        return false;
    RowDrag::moveEntry(m_module->links(), move->first, move->second);
    // Rebuilt after the move so each row's index matches its record's new place.
    reloadItems();
    m_module->refresh();
    announceInspectorChange(this);
    return true;
}
