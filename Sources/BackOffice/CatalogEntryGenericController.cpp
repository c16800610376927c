/*
 * Builds a record form at run time from an XML property list found under the table's name. Each
 * field's Type picks a control, placed at a growing y in a flipped content view inside a scroll
 * view, and m_tableControls keeps key, type and control in field order. displayItem fills the
 * controls from a record and keeps a snapshot of its values. saveCurrentItem writes back only what
 * differs from what was shown, and takeRecordChange compares against that snapshot. A focus-out
 * filter tells the owner once focus settles. At most one live map-location field drives a pin, a
 * circle, two coordinate fields, geocoding and a map picker, all writing into the shown record.
 */
#include "BackOffice/CatalogEntryGenericController.h"

#include "BackOffice/BackOfficePages.h"
#include "BackOffice/CatalogPictures.h"
#include "BackOffice/PriceField.h"
#include "Canvas/FlippedView.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/StringExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Inspectors/InspectorAlert.h"
#include "Platform/FlatRTFD.h"
#include "Platform/IconFont.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/MapCircle.h"
#include "Platform/MapPinAnnotationView.h"
#include "Platform/MapPointAnnotation.h"
#include "Platform/PathComponent.h"
#include "Platform/ProjectGeneration.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "Platform/ScrollView.h"
#include "Platform/StyledTextDocument.h"
#include "Platform/TileMapView.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The Type strings a field description may name. A field of any other type gets only its label and
// adds no height, so the next row is drawn at the same y.
const QString kTextField = QStringLiteral("TextField");
const QString kTextFieldPrice = QStringLiteral("TextFieldPrice");
const QString kTextView = QStringLiteral("TextView");
const QString kDropImage = QStringLiteral("DropImage");
const QString kMenu = QStringLiteral("Menu");
const QString kMapLocation = QStringLiteral("MapLocation");
const QString kSeparator = QStringLiteral("Separator");

// Width of every content view. Its height starts at 539 for an empty form and becomes the sum of
// the rows once a form is built.
constexpr double kFormWidth = 600;
// The span a record without a stored one is shown with.
constexpr double kDefaultDelta = 0.001;

// Controls are made without a parent; this puts them into the content view, sets their frame and
// shows them, since the content may already be on screen.
void place(QWidget* widget, FlippedView* content, const QRectF& frame)
{
    widget->setParent(content);
    widget->setGeometry(frame.toRect());
    widget->show();
}

QLabel* makeLabel(const QString& text, FlippedView* content, const QRectF& frame)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TranslucentBackground);
    place(label, content, frame);
    return label;
}

// Drops the last four characters and appends "HTML": "DescriptionData" gives "DescriptionHTML".
// Only keys ending in "Data" reach it (saveTextView checks that).
QString htmlKeyFor(const QString& dataKey)
{
    return dataKey.left(dataKey.size() - 4) + QStringLiteral("HTML");
}

// Writes the text a field holds unless the record already says it: a key
// the record lacks reads as empty text, so showing a record adds nothing.
void setChangedText(CatalogItem& record, const QString& key, const QString& text)
{
    // No stored value and text "" writes nothing. Stored "5" and text "5" writes nothing. Stored
    // "5" and text "" writes the empty text.
    const QVariant stored = record.value(key);
    if (stored.isValid() ? stored.toString() != text : !text.isEmpty())
        record.setValue(key, text);
}

}

CatalogEntryGenericController* CatalogEntryGenericController::sharedController()
{
    // Made on first use and never deleted; every caller shares this one form.
    static CatalogEntryGenericController* shared = new CatalogEntryGenericController();
    return shared;
}

CatalogEntryGenericController::CatalogEntryGenericController()
{
    m_view = new QWidget();
    m_view->setObjectName(QStringLiteral("CatalogEntryGeneric"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    // The scroll view keeps the fixed width and scrolls only vertically; the content view inside
    // it is swapped on every rebuild.
    m_scrollView = new ScrollView(QRectF(0, 0, kFormWidth, 539));
    m_scrollView->setHasHorizontalScroller(false);
    layout->addWidget(m_scrollView);
    replaceContent(new FlippedView(QRectF(0, 0, kFormWidth, 539)));
}

void CatalogEntryGenericController::replaceContent(FlippedView* content)
{
    // Later: the old rows may be the sender of the action that rebuilds the form.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_scrollView->setDocumentView(content);
}

// Drops the fields, controls, record and every pointer into the old rows before they are scheduled
// for deletion. It also cancels a pending geocode, whose callback would in any case find m_item
// null and stop.
void CatalogEntryGenericController::clear()
{
    m_tableFields.clear();
    m_tableControls.clear();
    m_item.reset();
    m_mapView = nullptr;
    m_longitudeField = nullptr;
    m_latitudeField = nullptr;
    m_geocodingButton = nullptr;
    m_chooseButton = nullptr;
    m_locationPin.reset();
    m_locationCircle.reset();
    m_geocoder.cancelGeocode();
    replaceContent(new FlippedView(QRectF(0, 0, kFormWidth, 539)));
}

void CatalogEntryGenericController::buildView()
{
    // Cleared first, so any failure below leaves an empty form rather than the previous table's
    // rows.
    clear();
    auto* content = m_content.data();
    // A name that is not a valid path component looks up no resource. Then, as with a missing,
    // unreadable or non-dictionary file, the form stays empty.
    const QString path = PathComponent::isValid(m_tableName)
        ? ResourceLocator::shared().pathForResource(m_tableName, QStringLiteral("xml"))
        : QString();
    const std::optional<QVariant> description = path.isEmpty() ? std::nullopt : PropertyList::read(path);
    if (!description || description->typeId() != QMetaType::QVariantMap)
        return;

    // Each field dictionary gives Name for the label, Key for the record value and Type for the
    // control; MenuItems only for menus.
    m_tableFields = description->toMap().value(QStringLiteral("Fields")).toList();
    // Each type advances y by its control's height plus 16: a text field 23 + 16 = 39, a text view
    // 250 + 16 = 266, an image 150 + 16 = 166, a menu 20 + 16 = 36.
    double y = 16;
    QWidget* previousInChain = nullptr;
    for (const QVariant& fieldValue : std::as_const(m_tableFields)) {
        const QVariantMap field = fieldValue.toMap();
        makeLabel(field.value(QStringLiteral("Name")).toString(), content, QRectF(16, y, 100, 20));
        ControlEntry entry{field.value(QStringLiteral("Key")).toString(), field.value(QStringLiteral("Type")).toString(), {}};
        QWidget* inChain = nullptr;
        double advance = 0;
        if (entry.type == kTextField) {
            auto* text = new QLineEdit();
            place(text, content, QRectF(120, y - 3, 400, 23));
            // Only the title field commits when editing finishes, writing the title straight into
            // the record; other text fields are written by saveCurrentItem.
            if (entry.key == DataManagerItemTitle)
                QObject::connect(text, &QLineEdit::editingFinished, this, [this, text] { changeTitle(text); });
            entry.control = inChain = text;
            advance = 39;
        } else if (entry.type == kTextFieldPrice) {
            // Wide enough for the largest price; why a text is refused shows beside it.
            auto* price = new PriceField(content, false);
            QLineEdit* text = price->field();
            // PriceField owns the line edit and its message label; entry.price is what
            // displayItem, savePrice and pendingRefusal use.
            const int width = PriceField::widthForLargestPrice(text);
            place(text, content, QRectF(120, y - 3, width, 23));
            // With a width of 100 the message starts at 228 and is 600 - 16 - 228 = 356 wide.
            const double messageLeft = 120 + width + 8;
            price->message()->setGeometry(QRectF(messageLeft, y - 3, kFormWidth - 16 - messageLeft, 36).toRect());
            entry.price = price;
            entry.control = inChain = text;
            advance = 39;
        } else if (entry.type == kTextView) {
            auto* text = new QTextEdit();
            text->setFrameShape(QFrame::NoFrame);
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            text->setLineWrapMode(QTextEdit::WidgetWidth);
            text->setAcceptRichText(false);
            place(text, content, QRectF(120, y, 400, 250));
            entry.control = text;
            advance = 266;
        } else if (entry.type == kDropImage) {
            auto* well = new WidgetDropZoneImage(QRectF(120, y, 400, 150), content);
            well->setObjectName(entry.key);
            well->setDataSource(this);
            well->setDelegate(this);
            well->show();
            entry.control = well;
            advance = 166;
        } else if (entry.type == kMenu) {
            auto* menu = new QComboBox();
            // Each item's Tag is stored as qint32 item data. displayItem and saveCurrentItem look
            // items up by that data, not by title.
            for (const QVariant& itemValue : field.value(QStringLiteral("MenuItems")).toList()) {
                const QVariantMap menuItem = itemValue.toMap();
                menu->addItem(menuItem.value(QStringLiteral("Title")).toString(),
                              qint32(menuItem.value(QStringLiteral("Tag")).toLongLong()));
            }
            // Placed at 200 wide, then sized to its longest title and moved back to its spot.
            place(menu, content, QRectF(120, y - 4, 200, 20));
            menu->adjustSize();
            menu->move(120, int(y - 4));
            // activated fires only on a user's choice, not on setCurrentIndex, so showing a record
            // through displayItem writes nothing here.
            QObject::connect(menu, &QComboBox::activated, this, [this, menu] { clickMenu(menu); });
            entry.control = inChain = menu;
            advance = 36;
        } else if (entry.type == kMapLocation) {
            // Unlike the other controls this map keeps no entry in the tab chain; its two
            // coordinate fields and buttons are kept in members instead.
            auto* map = new TileMapView(QRectF(120, y, 370, 180), content);
            map->setShowsUserLocation(false);
            map->show();
            makeLabel(QStringLiteral("Longitude:"), content, QRectF(120, y + 193, 70, 23));
            m_longitudeField = new QLineEdit();
            place(m_longitudeField, content, QRectF(200, y + 190, 80, 23));
            makeLabel(QStringLiteral("Latitude:"), content, QRectF(300, y + 193, 70, 23));
            m_latitudeField = new QLineEdit();
            place(m_latitudeField, content, QRectF(380, y + 190, 80, 23));
            m_geocodingButton = new QPushButton();
            m_geocodingButton->setIcon(QIcon(QPixmap::fromImage(
                IconFont::imageForGlyph(QStringLiteral("location-arrow"), 20, Qt::black).pixels())));
            m_geocodingButton->setIconSize(QSize(20, 20));
            m_geocodingButton->setToolTip(Localized(QStringLiteral("CATALOG_LOCATION_GEOCODE")));
            place(m_geocodingButton, content, QRectF(500, y, 24, 24));
            m_chooseButton = new QPushButton(Localized(QStringLiteral("CATALOG_LOCATION_CHOOSE")));
            place(m_chooseButton, content, QRectF(470, y + 190, 120, 23));
            // A second location field takes over from the first: one live field a form.
            m_locationPin.reset();
            m_locationCircle.reset();
            m_mapView = map;
            entry.control = map;
            // Pins are shown draggable; a drag is reported through annotationDidChangeDragState,
            // which moves the record's place.
            map->setAnnotationViewProvider([](TileMapView*, const std::shared_ptr<MapAnnotation>& annotation) {
                auto view = std::make_unique<MapPinAnnotationView>(annotation, QStringLiteral("CatalogEntryPin"));
                view->setDraggable(true);
                return view;
            });
            // Every handler checks that its map is still the live one. A map from a rebuilt form,
            // pending deletion, or the first of two location fields then does nothing.
            QObject::connect(map, &TileMapView::didFinishLoadingMap, this, [this, map] {
                if (map == m_mapView)
                    refreshLocation();
            });
            QObject::connect(map, &TileMapView::regionDidChange, this, [this, map] {
                if (map == m_mapView)
                    displayPosition(true);
            });
            QObject::connect(map, &TileMapView::annotationDidChangeDragState, this,
                             [this, map](MapAnnotation* annotation, int state, int) {
                                 if (map == m_mapView)
                                     annotationDidChangeDragState(annotation, TileMapView::DragState(state));
                             });
            // The coordinate fields are guarded pointers; the check inside ignores fields that a
            // later location field or a rebuild has replaced.
            for (QLineEdit* field : {m_longitudeField.data(), m_latitudeField.data()})
                QObject::connect(field, &QLineEdit::editingFinished, this, [this, field] {
                    if (field == m_longitudeField || field == m_latitudeField)
                        changeLocation();
                });
            // The button pointers are copied as guarded pointers and compared with the current
            // ones, for the same reason as the map's handlers.
            const QPointer<QPushButton> geocoding = m_geocodingButton;
            QObject::connect(m_geocodingButton, &QPushButton::clicked, this, [this, geocoding] {
                if (geocoding == m_geocodingButton)
                    searchGeocoding();
            });
            const QPointer<QPushButton> choose = m_chooseButton;
            QObject::connect(m_chooseButton, &QPushButton::clicked, this, [this, choose] {
                if (choose == m_chooseButton)
                    searchLocation();
            });
            advance = 266;
        } else if (entry.type == kSeparator) {
            auto* line = new QFrame();
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            place(line, content, QRectF(120, y, 300, 2));
            advance = 16;
        }
        // Tab moves through the text fields and menus in field order.
        if (inChain) {
            if (previousInChain)
                QWidget::setTabOrder(previousInChain, inChain);
            previousInChain = inChain;
        }
        y += advance;
        // Leaving a field takes what was typed in it (see eventFilter).
        const bool location = entry.type == kMapLocation;
        // For a location field, the two coordinate fields are filtered as well. The map and image
        // wells fail every cast and are never filtered, so leaving them saves nothing.
        for (QWidget* typed : {entry.control.data(), location ? static_cast<QWidget*>(m_longitudeField) : nullptr,
                               location ? static_cast<QWidget*>(m_latitudeField) : nullptr})
            if (qobject_cast<QLineEdit*>(typed) || qobject_cast<QTextEdit*>(typed) || qobject_cast<QComboBox*>(typed))
                typed->installEventFilter(this);
        m_tableControls.append(entry);
    }
    // The content ends where the rows do: three text fields give 16 + 3 × 39 = 133.
    content->setFrame(QRectF(0, 0, kFormWidth, y));
    content->setMinimumSize(int(kFormWidth), int(y));
    m_scrollView->setDocumentView(content);
}

bool CatalogEntryGenericController::eventFilter(QObject* watched, QEvent* event)
{
    // A field left (Tab, a click elsewhere, another window) hands its record
    // to the owner at once, as the shop's form does: the record is saved and
    // the title says so, instead of waiting for another record to be chosen.
    // Once the focus has settled: the form may be rebuilt by what follows.
    if (event->type() == QEvent::FocusOut && m_onFieldLeft
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Popup focus changes are skipped, so opening a menu's list is not leaving it. The record
        // is captured, so a different record shown by the time the post runs gets no call.
        QPointer<CatalogEntryGenericController> self(this);
        const CatalogItemPtr left = m_item;
        MainThread::post([self, left] {
            if (self && left && self->m_item == left && self->m_onFieldLeft)
                self->m_onFieldLeft();
        });
    }
    // The event always continues to the field; the filter only observes.
    return QObject::eventFilter(watched, event);
}

void CatalogEntryGenericController::displayItem(const CatalogItemPtr& record)
{
    // The snapshot of the values as shown is what saveCurrentItem and takeRecordChange compare
    // against. A null record empties it and leaves the controls as they were.
    m_item = record;
    m_takenValues = record ? record->values() : QVariantMap();
    if (!record)
        return;
    for (ControlEntry& entry : m_tableControls) {
        const QVariant value = record->value(entry.key);
        if (entry.type == kTextField) {
            if (auto* field = qobject_cast<QLineEdit*>(entry.control))
                field->setText(value.isValid() ? value.toString() : QString());
        } else if (entry.type == kTextFieldPrice) {
            if (entry.price)
                entry.price->show(value.isValid() ? StringExtensions::leadingInteger(value.toString()) : 0);
        } else if (entry.type == kTextView) {
            showTextView(entry, value);
        } else if (entry.type == kDropImage) {
            if (auto* well = qobject_cast<WidgetDropZoneImage*>(entry.control))
                well->refresh();
        } else if (entry.type == kMenu) {
            if (auto* menu = qobject_cast<QComboBox*>(entry.control)) {
                // No stored value shows the first item. A value the menu lacks gives -1 from
                // findData, and also shows the first item.
                const int index = value.isValid() ? menu->findData(qint32(value.toLongLong())) : 0;
                menu->setCurrentIndex(index >= 0 ? index : 0);
            }
        } else if (entry.type == kMapLocation && entry.control == m_mapView) {
            refreshLocation();
            displayPosition();
        }
    }
}

// Rich text stored as bytes is read as styled text, or leaves an empty view flagged unreadable.
// Plain text is set as it is. A missing value falls back to the record's description, else an
// empty view.
void CatalogEntryGenericController::showTextView(ControlEntry& entry, const QVariant& value)
{
    auto* view = qobject_cast<QTextEdit*>(entry.control);
    if (!view)
        return;
    entry.unreadableText = false;
    QTextDocument* document = view->document();
    if (value.isValid()) {
        // Keys ending in "Data" hold rich text; others the plain text this form stores.
        if (value.typeId() == QMetaType::QByteArray) {
            if (const std::optional<StyledText> text = FlatRTFD::read(value.toByteArray())) {
                StyledTextDocument::setText(*document, *text);
            } else {
                document->clear();
                entry.unreadableText = true;
            }
        } else {
            view->setPlainText(value.toString());
        }
    } else if (m_item && m_item->value(DataManagerItemDescription).isValid()) {
        view->setPlainText(m_item->value(DataManagerItemDescription).toString());
    } else {
        document->clear();
    }
    // Cleared after filling, so isModified later means the user typed. shownText keeps what was
    // shown, for comparison in saveTextView.
    document->setModified(false);
    entry.shownText = view->toPlainText();
}

// Only what the user changed is written: the form holds every field, and a
// record merely shown keeps its values, and its file its bytes. Once edited,
// the record takes what the form shows for what it lacks: the item a menu
// shows for no value, a description shown from its plain text.
void CatalogEntryGenericController::saveCurrentItem()
{
    if (!m_item)
        return;
    for (const ControlEntry& entry : std::as_const(m_tableControls)) {
        if (entry.type == kTextField) {
            if (auto* field = qobject_cast<QLineEdit*>(entry.control))
                setChangedText(*m_item, entry.key, field->text());
        } else if (entry.type == kTextFieldPrice) {
            savePrice(entry);
        } else if (entry.type == kTextView) {
            saveTextView(entry);
        } else if (entry.type == kMenu) {
            if (auto* menu = qobject_cast<QComboBox*>(entry.control)) {
                // The item shown for a value the menu lacks, or for none, is no choice.
                const QVariant stored = m_item->value(entry.key);
                // Stored 7 missing from the menu gives findData -1, so shown is 0. Leaving the
                // menu on its first item then writes nothing.
                const int shown = stored.isValid() ? std::max(menu->findData(qint32(stored.toLongLong())), 0) : 0;
                // A current index below 0 happens only for a menu without items; the key is then
                // removed.
                if (menu->currentIndex() < 0)
                    m_item->removeValue(entry.key);
                else if (menu->currentIndex() != shown)
                    m_item->setValue(entry.key, qint64(menu->currentData().toInt()));
            }
        } else if (entry.type == kMapLocation && entry.control == m_mapView) {
            saveLocation();
        }
    }
    // A record without an identifier gets one, edited or not.
    if (!m_item->value(DataManagerItemUUID).isValid())
        m_item->setValue(DataManagerItemUUID, QStringLiteral("Entry-%1").arg(StringExtensions::stringUniqueID()));
    // A record merely shown stops here, before the second pass fills in what it lacks.
    if (m_item->values() == m_takenValues)
        return;
    // Second pass, only once something changed: each menu or text view whose key the record lacks
    // takes what the form shows.
    for (const ControlEntry& entry : std::as_const(m_tableControls)) {
        if (m_item->value(entry.key).isValid())
            continue;
        if (entry.type == kMenu) {
            auto* menu = qobject_cast<QComboBox*>(entry.control);
            if (menu && menu->currentIndex() >= 0)
                m_item->setValue(entry.key, qint64(menu->currentData().toInt()));
        } else if (entry.type == kTextView) {
            saveTextView(entry, true);
        }
    }
    // The categories list the record by their own copy of it.
    if (m_table)
        m_table->refreshSummaries(m_item);
}

// Answers true once for each change and takes the current values as the new snapshot, so the owner
// saves only when there is something new.
bool CatalogEntryGenericController::takeRecordChange()
{
    if (!m_item || m_item->values() == m_takenValues)
        return false;
    m_takenValues = m_item->values();
    return true;
}

// The first price field holding a refused text gives the message; empty when none does.
QString CatalogEntryGenericController::pendingRefusal() const
{
    for (const ControlEntry& entry : m_tableControls)
        if (entry.price && !entry.price->pendingRefusal().isEmpty())
            return entry.price->pendingRefusal();
    return {};
}

void CatalogEntryGenericController::savePrice(const ControlEntry& entry)
{
    // A refused text leaves the record's price as it is; the field says why.
    if (!entry.price || !entry.price->takeBack())
        return;
    const QVariant stored = m_item->value(entry.key);
    // Compared as numbers, so a stored text whose leading integer already equals the field's price
    // is left as it is.
    const qint64 shown = stored.isValid() ? StringExtensions::leadingInteger(stored.toString()) : 0;
    if (entry.price->price() != shown)
        m_item->setValue(entry.key, QString::number(entry.price->price()));
}

// Keys not ending in "Data" hold plain text. Rich-text keys are written as styled-text bytes
// together with their HTML.
void CatalogEntryGenericController::saveTextView(const ControlEntry& entry, bool asShown)
{
    auto* view = qobject_cast<QTextEdit*>(entry.control);
    if (!view)
        return;
    if (!entry.key.endsWith(QLatin1String("Data"))) {
        // Compared with the text shown, so text shown from the description fallback is not written
        // just because the record lacks the key.
        if (view->toPlainText() != entry.shownText)
            setChangedText(*m_item, entry.key, view->toPlainText());
        return;
    }
    // Rich text the user has not touched is kept as stored, also where it
    // could not be read; asShown, text shown from the plain description is
    // taken as it stands.
    if (!view->document()->isModified() && !(asShown && !view->document()->isEmpty()))
        return;
    // If the styled text cannot be written, neither the bytes nor the HTML change and a log line
    // says so.
    const QByteArray data = FlatRTFD::write(StyledTextDocument::text(*view->document()));
    if (data.isEmpty()) {
        logLine(QStringLiteral("The text of %1 could not be written; the stored text is kept").arg(entry.key));
        return;
    }
    m_item->setValue(entry.key, data);
    m_item->setValue(htmlKeyFor(entry.key),
                     StringExtensions::htmlForAttributedString(QTextDocumentFragment(view->document())));
}

namespace {

// Falls back when the key is missing or its value is no number: "abc" with fallback 10 gives 10.
double recordNumber(const CatalogItem& record, const QString& key, double fallback)
{
    bool ok = false;
    const double value = record.value(key).toDouble(&ok);
    return ok ? value : fallback;
}

// What a coordinate field shows of the record: its number, or nothing when
// the record has none (its pin stands at 0 meanwhile).
QString coordinateText(const CatalogItem& record, const QString& key)
{
    // Six decimals: 2.35 shows as "2.350000". changeLocation compares the fields against this same
    // text to tell an edit from a pass-through.
    return record.value(key).isValid() ? QString::asprintf("%f", recordNumber(record, key, 0)) : QString();
}

}

// The pin goes to the stored coordinates, or 0 for a missing one, and the map takes the stored
// span or 0.001. m_shownSpan is read after setRegion, so saveLocation compares against the span
// the map actually took.
void CatalogEntryGenericController::refreshLocation()
{
    if (!m_mapView || !m_item)
        return;
    MapRegion region;
    region.center.latitude = recordNumber(*m_item, DataManagerItemLatitude, 0);
    region.center.longitude = recordNumber(*m_item, DataManagerItemLongitude, 0);
    setPin(region.center, m_item->value(DataManagerItemTitle).toString(), QString());
    // The stored span as it is, so that showing and saving a record leaves its zoom alone.
    region.span.latitudeDelta = recordNumber(*m_item, DataManagerItemLatitudeDelta, kDefaultDelta);
    region.span.longitudeDelta = recordNumber(*m_item, DataManagerItemLongitudeDelta, kDefaultDelta);
    m_mapView->setCenterCoordinate(region.center);
    m_mapView->setRegion(region);
    m_shownSpan = m_mapView->region().span;
}

// When the map moved, a coordinate the record lacks keeps the field's text, so typing in an empty
// field is not wiped by a region change.
void CatalogEntryGenericController::displayPosition(bool mapMoved)
{
    if (!m_item)
        return;
    const auto show = [this, mapMoved](QLineEdit* field, const QString& key) {
        if (field && !(mapMoved && !m_item->value(key).isValid()))
            field->setText(coordinateText(*m_item, key));
    };
    show(m_longitudeField, DataManagerItemLongitude);
    show(m_latitudeField, DataManagerItemLatitude);
}

// Replaces both the pin and its circle; the map never holds more than the one pair this form made.
void CatalogEntryGenericController::setPin(const MapCoordinate& coordinate, const QString& title, const QString& subTitle)
{
    if (!m_mapView)
        return;
    if (m_locationPin)
        m_mapView->removeAnnotation(m_locationPin);
    if (m_locationCircle)
        m_mapView->removeOverlay(m_locationCircle);
    m_locationPin = std::make_shared<MapPointAnnotation>();
    m_locationPin->setCoordinate(coordinate);
    m_locationPin->setTitle(title);
    m_locationPin->setSubtitle(subTitle);
    m_locationCircle = std::make_shared<MapCircle>(coordinate, LocationRadius);
    m_mapView->addAnnotation(m_locationPin);
    m_mapView->addOverlay(m_locationCircle);
}

void CatalogEntryGenericController::changeLocation()
{
    if (!m_item || !m_longitudeField || !m_latitudeField)
        return;
    // Fields left as shown (passed through, or Return on them) write nothing:
    // a record without a place stays without one.
    if (m_longitudeField->text() == coordinateText(*m_item, DataManagerItemLongitude)
        && m_latitudeField->text() == coordinateText(*m_item, DataManagerItemLatitude))
        return;
    // Text that is no number reads as 0.
    m_item->setValue(DataManagerItemLongitude, m_longitudeField->text().trimmed().toDouble());
    m_item->setValue(DataManagerItemLatitude, m_latitudeField->text().trimmed().toDouble());
    refreshLocation();
}

// Address1 "1 Main St" and Address2 "Apt 2" give the street "1 Main St - Apt 2". The street is
// always sent; city and postal code only when not empty.
QVariantMap CatalogEntryGenericController::addressOfRecord(const CatalogItem& record)
{
    // The form stores an emptied field as empty text: that is no part of the address.
    const auto part = [&record](const QString& key) { return record.value(key).toString(); };
    QString street = part(DataManagerItemAddress1);
    if (!part(DataManagerItemAddress2).isEmpty())
        street += QStringLiteral(" - ") + part(DataManagerItemAddress2);
    QVariantMap address{{Geocoder::StreetKey, street}};
    if (!part(DataManagerItemCity).isEmpty())
        address.insert(Geocoder::CityKey, part(DataManagerItemCity));
    if (!part(DataManagerItemPostalCode).isEmpty())
        address.insert(Geocoder::ZIPKey, part(DataManagerItemPostalCode));
    return address;
}

void CatalogEntryGenericController::searchGeocoding()
{
    if (!m_item)
        return;
    // Saved first, so an address typed but not yet left is what gets searched.
    saveCurrentItem();
    // A weak pointer, so a pending search does not keep a record alive that the table has dropped.
    const std::weak_ptr<CatalogItem> searched = m_item;
    const quint64 generation = ProjectGeneration::current();
    // A newer search drops this one's answer (the geocoder runs one at a time).
    // So does another record shown meanwhile, or another project: the place
    // is written only into the record that asked, while the form shows it.
    m_geocoder.geocodeAddressDictionary(addressOfRecord(*m_item),
                                        [this, searched, generation](const QList<GeocodedPlace>& places, const std::optional<Error>& error) {
                                            const CatalogItemPtr record = searched.lock();
                                            if (!record || record != m_item || !ProjectGeneration::isCurrent(generation))
                                                return;
                                            // A search that failed found nothing: it says why.
                                            if (error) {
                                                showInspectorAlert(Localized(QStringLiteral("CATALOG_GEOCODE_FAILED")),
                                                                   error->description);
                                                return;
                                            }
                                            if (places.isEmpty()) {
                                                alertNoAdresses();
                                                return;
                                            }
                                            // The first place is the geocoder's best match.
                                            record->setValue(DataManagerItemLongitude, places.first().longitude);
                                            record->setValue(DataManagerItemLatitude, places.first().latitude);
                                            // The pin, map and fields show the found place. The
                                            // record's span is left as it was.
                                            refreshLocation();
                                            displayPosition();
                                        });
}

void CatalogEntryGenericController::alertNoAdresses()
{
    showInspectorAlert(Localized(QStringLiteral("CATALOG_GEOCODE_NO_PLACE")));
}

// The picker answers through searchMap, with this controller as its delegate.
void CatalogEntryGenericController::searchLocation()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!window || !m_item)
        return;
    // The picker opens at the record's place, or at (10, 10) for a record without one.
    const bool placed = m_item->value(DataManagerItemLatitude).isValid() && m_item->value(DataManagerItemLongitude).isValid();
    window->openSearchMap(this, placed ? MapCoordinate{recordNumber(*m_item, DataManagerItemLatitude, 10),
                                                       recordNumber(*m_item, DataManagerItemLongitude, 10)}
                                       : MapCoordinate{10, 10});
}

// The fields show the picked place in the same six-decimal form, so a later changeLocation sees no
// edit. The record takes it at once.
void CatalogEntryGenericController::searchMap(SearchMapController*, const MapCoordinate& location)
{
    if (!m_item)
        return;
    if (m_longitudeField)
        m_longitudeField->setText(QString::asprintf("%f", location.longitude));
    if (m_latitudeField)
        m_latitudeField->setText(QString::asprintf("%f", location.latitude));
    m_item->setValue(DataManagerItemLongitude, location.longitude);
    m_item->setValue(DataManagerItemLatitude, location.latitude);
    refreshLocation();
}

// The record follows the pin in every drag state. While dragging, the circle is hidden; at the
// drop it is redrawn at the new place with the radius it had.
void CatalogEntryGenericController::annotationDidChangeDragState(MapAnnotation* annotation, TileMapView::DragState newState)
{
    if (!annotation || !m_item || annotation != m_locationPin.get())
        return;
    m_item->setValue(DataManagerItemLongitude, annotation->coordinate().longitude);
    m_item->setValue(DataManagerItemLatitude, annotation->coordinate().latitude);
    displayPosition();
    if (newState != TileMapView::DragState::None && newState != TileMapView::DragState::Ending) {
        if (m_locationCircle)
            m_mapView->removeOverlay(m_locationCircle);
        return;
    }
    const double radius = m_locationCircle ? m_locationCircle->radius() : LocationRadius;
    if (m_locationCircle)
        m_mapView->removeOverlay(m_locationCircle);
    m_locationCircle = std::make_shared<MapCircle>(annotation->coordinate(), radius);
    m_mapView->addOverlay(m_locationCircle);
}

// Only the live map is read, and only from saveCurrentItem once a record is shown. The span is
// written only when it differs from the span last shown, so a map left unzoomed writes no deltas.
void CatalogEntryGenericController::saveLocation()
{
    if (!m_mapView)
        return;
    const MapSpan span = m_mapView->region().span;
    if (span == m_shownSpan)
        return;
    m_item->setValue(DataManagerItemLongitudeDelta, span.longitudeDelta);
    m_item->setValue(DataManagerItemLatitudeDelta, span.latitudeDelta);
}

QString CatalogEntryGenericController::imagesPath() const
{
    return CatalogPictures::folder(m_table.get());
}

// Finds the key by the control made for it; a null or unknown control gives an empty key.
QString CatalogEntryGenericController::keyWithControl(const QWidget* control) const
{
    for (const ControlEntry& entry : m_tableControls) {
        if (control && entry.control == control)
            return entry.key;
    }
    return {};
}

void CatalogEntryGenericController::changeTitle(QLineEdit* field)
{
    if (m_item && field)
        m_item->setValue(DataManagerItemTitle, field->text());
}

// Writes the chosen tag at once, as qint64 like saveCurrentItem; a menu without a key in this form
// writes nothing.
void CatalogEntryGenericController::clickMenu(QComboBox* menu)
{
    const QString key = keyWithControl(menu);
    if (m_item && !key.isEmpty() && menu->currentIndex() >= 0)
        m_item->setValue(key, qint64(menu->currentData().toInt()));
}

// The well's object name is its field key (set in buildView), so the record's value under it names
// the picture in the table's folder.
Image CatalogEntryGenericController::imageWidgetDropZoneImage(WidgetDropZoneImage* well)
{
    if (!m_item || !well)
        return {};
    return CatalogPictures::picture(m_table.get(), m_item->value(well->objectName()).toString(), well);
}

void CatalogEntryGenericController::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    if (!m_item || !well)
        return;
    // An empty name leaves the record and the well as they were.
    const QString name = CatalogPictures::takePicture(m_table.get(), imagePath);
    if (name.isEmpty())
        return;
    m_item->setValue(well->objectName(), name);
    well->refresh();
    // The preview shows the new picture at once, in the categories' copies too.
    if (m_table) {
        m_table->refreshSummaries(m_item);
        BackOfficePages::refreshCatalog(m_table->name());
    }
}
