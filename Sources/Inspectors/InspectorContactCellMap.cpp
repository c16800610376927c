/*
 * Builds a map row with longitude and latitude fields and a search button. The record's
 * "Longitude" and "Latitude" entries are the single store: refresh and search read them, and
 * changedLocation or the picker's answer write them. Each write is followed by the delegate's
 * updateLinks.
 */
#include "Inspectors/InspectorContactCellMap.h"

#include "Design/WorkspaceLink.h"
#include "Inspectors/InspectorContactCellViewDelegate.h"
#include "Inspectors/InspectorLayout.h"
#include "Platform/IconFont.h"
#include "Platform/Localized.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace inspectorcontactcellmap {
const QString kLongitude = QStringLiteral("Longitude");
const QString kLatitude = QStringLiteral("Latitude");

// A right-aligned caption made as a child of the row.
QLabel* caption(const QString& text, const QRect& frame, QWidget* row)
{
    auto* label = new QLabel(text, row);
    label->setGeometry(frame);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace inspectorcontactcellmap
}

InspectorContactCellMap::InspectorContactCellMap(const QRectF& frame, QWidget* parent)
    : InspectorContactCellView(frame, parent)
{
    // The captions span x 20 to 100; the fields start at x 110.
    inspectorcontactcellmap::caption(Localized("INSPECTOR_CONTACT_LONGITUDE"), QRect(20, 12, 80, 25), this);
    inspectorcontactcellmap::caption(Localized("INSPECTOR_CONTACT_LATITUDE"), QRect(20, 42, 80, 25), this);
    m_longitudeTextField = InspectorLayout::textField(QRect(), this);
    m_longitudeTextField->setObjectName(QStringLiteral("Longitude"));
    m_latitudeTextField = InspectorLayout::textField(QRect(), this);
    m_latitudeTextField->setObjectName(QStringLiteral("Latitude"));
    // Both fields share one handler that stores both texts, so ending an edit in one also rewrites
    // the other from its current text.
    for (QLineEdit* field : {m_longitudeTextField, m_latitudeTextField})
        InspectorLayout::onTextAction(field, [this] { changedLocation(); });
    m_searchButton = new QPushButton(this);
    m_searchButton->setObjectName(QStringLiteral("SearchMap"));
    m_searchButton->setFlat(true);
    m_searchButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_searchButton->setToolTip(Localized("INSPECTOR_CONTACT_SEARCH_MAP"));
    // When the icon font gives no glyph, the button shows an ellipsis instead.
    if (const Image glyph = IconFont::imageForGlyph(QStringLiteral("search"), 20, Qt::black); !glyph.isNull())
        m_searchButton->setIcon(QIcon(QPixmap::fromImage(glyph.pixels())));
    else
        m_searchButton->setText(QStringLiteral("…"));
    m_searchButton->setIconSize(QSize(20, 20));
    connect(m_searchButton, &QPushButton::clicked, this, [this] { search(); });
    placeFields();
    // Fills the fields from whatever the record holds, with "0.0" for a missing entry.
    refresh();
}

void InspectorContactCellMap::placeFields()
{
    // 150 wide at x 110 where the row has the room; they end before the
    // search and delete buttons.
    const int width = int(std::clamp(bounds().width() - 110 - 62, 40.0, 150.0));
    m_longitudeTextField->setGeometry(110, 10, width, 25);
    m_latitudeTextField->setGeometry(110, 40, width, 25);
    // With width 150 the button spans x 264 to 284, ahead of the delete button at row width − 30;
    // in an 80-high row its y is 30.
    m_searchButton->setGeometry(110 + width + 4, int((bounds().height() - 20) / 2), 20, 20);
}

QRectF InspectorContactCellMap::deleteButtonFrame() const
{
    return {bounds().width() - 30, (bounds().height() - 24) / 2, 24, 24};
}

void InspectorContactCellMap::refresh()
{
    InspectorContactCellView::refresh();
    placeFields();
    // "0.0" is shown only when the key is missing, not when the stored text is empty.
    m_longitudeTextField->setText(m_linkItem.value(inspectorcontactcellmap::kLongitude, QStringLiteral("0.0")).toString());
    m_latitudeTextField->setText(m_linkItem.value(inspectorcontactcellmap::kLatitude, QStringLiteral("0.0")).toString());
}

void InspectorContactCellMap::changedLocation()
{
    // The typed text is stored as it is; nothing here parses or checks it.
    m_linkItem.insert(inspectorcontactcellmap::kLongitude, InspectorLayout::typedText(m_longitudeTextField));
    m_linkItem.insert(inspectorcontactcellmap::kLatitude, InspectorLayout::typedText(m_latitudeTextField));
    if (delegate())
        delegate()->updateLinks(this);
}

void InspectorContactCellMap::search()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!window)
        return;
    window->openSearchMap(this, MapCoordinate{m_linkItem.value(inspectorcontactcellmap::kLatitude).toDouble(), m_linkItem.value(inspectorcontactcellmap::kLongitude).toDouble()});
}

void InspectorContactCellMap::searchMapDidSetLocation(double latitude, double longitude)
{
    // "%f" writes six decimals, e.g. 2.35 becomes "2.350000".
    const QString longitudeText = QString::asprintf("%f", longitude);
    const QString latitudeText = QString::asprintf("%f", latitude);
    // setText emits no textEdited, so the record is written directly on the next lines.
    m_longitudeTextField->setText(longitudeText);
    m_latitudeTextField->setText(latitudeText);
    m_linkItem.insert(inspectorcontactcellmap::kLongitude, longitudeText);
    m_linkItem.insert(inspectorcontactcellmap::kLatitude, latitudeText);
    if (delegate())
        delegate()->updateLinks(this);
}
