/*
 * Drives the shared category form of the Store tab and acts as its picture well's data source and
 * delegate and as the layout selector's delegate. displayCategory binds a category and fills the
 * fields. Typing writes straight into that category and goes through changed(), which marks the
 * form modified and emits edited(). Leaving a field emits editingEnded(), and a dropped or deleted
 * picture emits both signals. Pictures the category stops naming pile up in m_releasedPictures
 * until takeReleasedPictures drains them. The layout section edits the QVariantMap handed to
 * setLayout, using the keys below.
 */
#include "BackOffice/StoreCategoryController.h"

#include "BackOffice/StoreListLayout.h"
#include "BackOffice/StorePictures.h"
#include "Canvas/FlippedView.h"
#include "Design/CustomPageTemplateSelector.h"
#include "Extensions/ColorButton.h"
#include "Platform/ColorPopover.h"
#include "Platform/Localized.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {
namespace storecategory {

// Twice the well's size: sharp on a double-resolution screen.
constexpr QSize kWellPicture(480, 360);

// Keys of the layout settings map: setLayout reads them, and editColor and changeSlider write
// them.
const QString kPageBGColor = QStringLiteral("PageBGColor");
const QString kCellTextColor = QStringLiteral("CellTextColor");
const QString kCellBGColor = QStringLiteral("CellBGColor");
const QString kCellOverlayWhite = QStringLiteral("CellOverlayWhite");
const QString kCellOverlayAlpha = QStringLiteral("CellOverlayAlpha");

} // namespace storecategory
}

StoreCategoryController* StoreCategoryController::sharedController()
{
    // A function-local static is created once, on the first call, and that creation is thread-safe
    // in C++11 and later.
    static StoreCategoryController* instance = new StoreCategoryController; // kept for the whole run
    return instance;
}

StoreCategoryController::StoreCategoryController()
{
    loadLayout();
}

// The form's layout: fields over the picture well, then the layout section.
void StoreCategoryController::loadLayout()
{
    // Every control sits at a fixed pixel position inside a 460 by 700 view.
    m_view = new FlippedView(QRectF(0, 0, 460, 700));
    m_view->setObjectName(QStringLiteral("StoreCategory"));
    QWidget* root = m_view;

    StoreListLayout::formLabel(root, QStringLiteral("STORE_FORM_NAME"), QRect(20, 16, 420, 20));
    m_oCategoryTitle = new QLineEdit(root);
    m_oCategoryTitle->setGeometry(20, 38, 420, 26);
    StoreListLayout::formLabel(root, QStringLiteral("STORE_FORM_SUBTITLE"), QRect(20, 76, 420, 20));
    m_oCategorySubTitle = new QLineEdit(root);
    m_oCategorySubTitle->setGeometry(20, 98, 420, 26);
    StoreListLayout::formLabel(root, QStringLiteral("STORE_FORM_PICTURE"), QRect(20, 136, 420, 20));
    m_oWidgetDropImage = new WidgetDropZoneImage(QRectF(20, 158, 240, 180), root);
    m_oWidgetDropImage->setTitle(Localized(QStringLiteral("STORE_FORM_DROP_PICTURE")));
    m_oWidgetDropImage->setDataSource(this);
    m_oWidgetDropImage->setDelegate(this);

    m_oLayoutPopUp = new QComboBox(root);
    m_oLayoutPopUp->setGeometry(20, 356, 240, 26);
    m_oLayoutPopUp->addItems({Localized(QStringLiteral("STORE_CATEGORY_LAYOUT_DEFAULT")),
                              Localized(QStringLiteral("STORE_CATEGORY_LAYOUT_CUSTOM"))});

    m_oLayoutView = new QWidget(root);
    m_oLayoutView->setGeometry(0, 392, 460, 300);
    m_oProductsLayout = new CustomPageTemplateSelector(QRectF(20, 0, 420, 110), m_oLayoutView);
    // Each row names a label key, the member to fill and its click slot. The loop places the
    // buttons at x 230, 38 px apart: y 122, 160 and 198.
    const struct {
        const char* key;
        ColorButton** button;
        void (StoreCategoryController::*action)();
    } wells[] = {
        {"STORE_CATEGORY_PAGE_COLOR", &m_oPageBGColorButton, &StoreCategoryController::changePageBGColor},
        {"STORE_CATEGORY_CELL_TEXT_COLOR", &m_oCellTextColorButton, &StoreCategoryController::changeCellTextColor},
        {"STORE_CATEGORY_CELL_COLOR", &m_oCellBGColorButton, &StoreCategoryController::changeCellBGColor},
    };
    // y runs on into the slider loop. After the three wells it is 236, so the sliders land at 236
    // and 270, and the last one ends at 298, inside the 300 px layout view.
    int y = 122;
    for (const auto& well : wells) {
        StoreListLayout::formLabel(m_oLayoutView, QLatin1String(well.key), QRect(20, y + 6, 200, 20));
        *well.button = new ColorButton(m_oLayoutView);
        (*well.button)->setGeometry(230, y, 60, 32);
        // Connecting to a pointer to member routes each button's click to its own change method.
        connect(*well.button, &QPushButton::clicked, this, well.action);
        y += 38;
    }
    const struct {
        const char* key;
        QSlider** slider;
        QLabel** label;
        void (StoreCategoryController::*action)();
    } sliders[] = {
        {"STORE_CATEGORY_OVERLAY_WHITE", &m_oCellOverlayWhiteSlider, &m_oCellOverlayWhiteLabel,
         &StoreCategoryController::changeCellOverlayWhite},
        {"STORE_CATEGORY_OVERLAY_ALPHA", &m_oCellOverlayAlphaSlider, &m_oCellOverlayAlphaLabel,
         &StoreCategoryController::changeCellOverlayAlpha},
    };
    for (const auto& entry : sliders) {
        StoreListLayout::formLabel(m_oLayoutView, QLatin1String(entry.key), QRect(20, y + 4, 200, 20));
        *entry.slider = new QSlider(Qt::Horizontal, m_oLayoutView);
        (*entry.slider)->setRange(0, 100);
        (*entry.slider)->setGeometry(230, y, 160, 28);
        *entry.label = new QLabel(QStringLiteral("0"), m_oLayoutView);
        (*entry.label)->setGeometry(400, y + 4, 40, 20);
        // valueChanged also fires on programmatic setValue, which is why setLayout blocks these
        // signals.
        connect(*entry.slider, &QSlider::valueChanged, this, entry.action);
        y += 34;
    }

    // textEdited fires only on user input, not on setText, so filling the fields in
    // displayCategory does not mark the form modified.
    connect(m_oCategoryTitle, &QLineEdit::textEdited, this, &StoreCategoryController::changeTitle);
    connect(m_oCategorySubTitle, &QLineEdit::textEdited, this, &StoreCategoryController::changeSubTitle);
    for (QLineEdit* field : {m_oCategoryTitle, m_oCategorySubTitle})
        connect(field, &QLineEdit::editingFinished, this, [this] {
            if (m_category)
                Q_EMIT editingEnded();
        });
    connect(m_oLayoutPopUp, &QComboBox::currentIndexChanged, this, &StoreCategoryController::changeLayoutPopup);
    // Sets the starting visibility: the first entry, Default, hides the layout section.
    changeLayoutPopup();
}

QWidget* StoreCategoryController::view() const
{
    return m_view;
}

QString StoreCategoryController::imagesPath() const
{
    return StorePictures::imagesPath();
}

void StoreCategoryController::displayCategory(const StoreCategoryPtr& category)
{
    m_category = category;
    // Showing a record starts it unmodified, even if the previous record's edit was never saved.
    m_modified = false;
    // Pictures another record let go of are not this one's to remove.
    m_releasedPictures.clear();
    // A null category empties both fields, and a missing name or subtitle shows as empty.
    m_oCategoryTitle->setText(category ? category->name().value_or(QString()) : QString());
    m_oCategorySubTitle->setText(category ? category->subTitle().value_or(QString()) : QString());
    // The category gets the pictures folder before the well is refreshed for the new record.
    if (category)
        category->setImagePath(imagesPath());
    m_oWidgetDropImage->refresh();
}

void StoreCategoryController::setEnabled(bool enabled)
{
    // The layout section is not affected.
    m_oCategoryTitle->setEnabled(enabled);
    m_oCategorySubTitle->setEnabled(enabled);
    m_oWidgetDropImage->setWidgetEnabled(enabled);
}

void StoreCategoryController::changed()
{
    m_modified = true;
    Q_EMIT edited();
}

void StoreCategoryController::changeTitle()
{
    // With no category, typing changes only the field and nothing is marked modified.
    if (!m_category)
        return;
    m_category->setName(m_oCategoryTitle->text());
    changed();
}

void StoreCategoryController::changeSubTitle()
{
    if (!m_category)
        return;
    m_category->setSubTitle(m_oCategorySubTitle->text());
    changed();
}

Image StoreCategoryController::imageWidgetDropZoneImage(WidgetDropZoneImage*)
{
    // No category gives an empty Image, so the well shows nothing.
    return m_category ? StorePictures::picture(imagesPath(), m_category->imageName(), storecategory::kWellPicture) : Image();
}

void StoreCategoryController::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    if (!m_category)
        return;
    // A picture that could not be copied leaves the category's picture as it was.
    const std::optional<QString> name = StorePictures::takePicture(imagePath);
    if (!name)
        return;
    // Only a different name is queued: dropping "b.jpg" over "a.jpg" releases "a.jpg", while a
    // drop that yields the same name releases nothing.
    if (const std::optional<QString> old = m_category->imageName(); old && old != name)
        m_releasedPictures << *old;
    m_category->setImageName(*name);
    well->setImage(StorePictures::picture(imagesPath(), name, storecategory::kWellPicture));
    well->setNeedsDisplay();
    // Both signals go out: edited() for the list row, then editingEnded() so the list may save at
    // once.
    changed();
    Q_EMIT editingEnded();
}

void StoreCategoryController::deleteWidgetDropZone(WidgetDropZoneImage* well)
{
    if (!m_category)
        return;
    // The file stays while another category or product shows the same picture.
    if (const std::optional<QString> old = m_category->imageName())
        m_releasedPictures << *old;
    // Deleting when no picture is set queues nothing but still marks the form modified.
    m_category->setImageName(std::nullopt);
    well->setImage(Image());
    well->setNeedsDisplay();
    changed();
    Q_EMIT editingEnded();
}

// --- Layout section

void StoreCategoryController::changeLayoutPopup()
{
    // Any index above 0, that is Custom, shows the layout section.
    m_oLayoutView->setVisible(m_oLayoutPopUp->currentIndex() > 0);
}

void StoreCategoryController::setLayout(const std::shared_ptr<QVariantMap>& settings)
{
    m_layoutSettings = settings;
    m_oProductsLayout->setDelegate(this);
    // The templates come from setPageTemplates, so it must be called before setLayout for the
    // selector to show them; the selection always restarts at 0.
    m_oProductsLayout->setPageTemplates(m_pageTemplates);
    m_oProductsLayout->setSelectedIndex(0);
    m_oProductsLayout->refresh();
    // A null map reads as empty: the colour buttons get invalid QColors and both sliders 0.
    const QVariantMap values = settings ? *settings : QVariantMap();
    m_oPageBGColorButton->setColor(values.value(storecategory::kPageBGColor).value<QColor>());
    m_oCellTextColorButton->setColor(values.value(storecategory::kCellTextColor).value<QColor>());
    m_oCellBGColorButton->setColor(values.value(storecategory::kCellBGColor).value<QColor>());
    for (const auto& [slider, label, key] : {std::tuple{m_oCellOverlayWhiteSlider, m_oCellOverlayWhiteLabel, storecategory::kCellOverlayWhite},
                                             std::tuple{m_oCellOverlayAlphaSlider, m_oCellOverlayAlphaLabel, storecategory::kCellOverlayAlpha}}) {
        const int value = values.value(key).toInt();
        // Without the blocker, a key missing from the map (read as 0) would be written back into
        // it as 0 by changeSlider.
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
        label->setText(QString::number(value));
    }
}

qint64 StoreCategoryController::indexOfPageIdentifier(const QString& identifier, const PageTemplateList& templates)
{
    // Any negative result becomes 0, so the first template is chosen.
    return qMax<qint64>(0, lastIndexOfPageIdentifier(templates, identifier));
}

void StoreCategoryController::editColor(ColorButton* button, const QString& key)
{
    // The popover opens with the stored colour, or an invalid QColor when no map is set or the key
    // is absent.
    const QColor current = m_layoutSettings ? m_layoutSettings->value(key).value<QColor>() : QColor();
    ColorPopover::shared()->showRelativeToWidget(button, current, button, [this, button, key](const QColor& color) {
        // The button shows the picked colour even with no map; the colour is stored only when a
        // map is set.
        button->setColor(color);
        if (m_layoutSettings)
            m_layoutSettings->insert(key, color);
    });
}

void StoreCategoryController::changePageBGColor()
{
    editColor(m_oPageBGColorButton, storecategory::kPageBGColor);
}

void StoreCategoryController::changeCellTextColor()
{
    editColor(m_oCellTextColorButton, storecategory::kCellTextColor);
}

void StoreCategoryController::changeCellBGColor()
{
    editColor(m_oCellBGColorButton, storecategory::kCellBGColor);
}

void StoreCategoryController::changeSlider(QSlider* slider, QLabel* label, const QString& key)
{
    const int value = slider->value();
    // The value is stored as a qint64 from 0 to 100, the slider's range, without marking the form
    // modified.
    if (m_layoutSettings)
        m_layoutSettings->insert(key, qint64(value));
    label->setText(QString::number(value));
}

void StoreCategoryController::changeCellOverlayWhite()
{
    changeSlider(m_oCellOverlayWhiteSlider, m_oCellOverlayWhiteLabel, storecategory::kCellOverlayWhite);
}

void StoreCategoryController::changeCellOverlayAlpha()
{
    changeSlider(m_oCellOverlayAlphaSlider, m_oCellOverlayAlphaLabel, storecategory::kCellOverlayAlpha);
}

void StoreCategoryController::templateSelector(CustomPageTemplateSelector*, qint64)
{
    // Choosing a layout thumbnail changes no setting.
}
