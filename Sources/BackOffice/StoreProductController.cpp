/*
 * Builds the product form: name, subtitle, category menu, price, description and picture well.
 * Each user change is written straight into the shown StoreProduct and signals edited.
 * editingEnded is signalled when a field is left, a category is chosen, or a picture is set or
 * removed. displayItem fills the controls with m_displaying set and the menu's signals blocked, so
 * that filling never counts as an edit. Menu entry 0 is "None" and entry i + 1 is category i of
 * the last list given to setCategories. Replaced pictures are collected in m_releasedPictures,
 * which is emptied whenever another product is shown.
 */
#include "BackOffice/StoreProductController.h"

#include "BackOffice/PriceField.h"
#include "BackOffice/StoreListLayout.h"
#include "BackOffice/StorePictures.h"
#include "Canvas/FlippedView.h"
#include "Extensions/StringExtensions.h"
#include "Platform/FlatRTFD.h"
#include "Platform/Localized.h"
#include "Platform/StyledTextDocument.h"
#include "Store/ParseStore.h"

#include <QComboBox>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {
namespace storeproduct {

// Twice the well's size: sharp on a double-resolution screen.
constexpr QSize kWellPicture(480, 360);

} // namespace storeproduct
}

StoreProductController* StoreProductController::sharedController()
{
    static StoreProductController* instance = new StoreProductController; // kept for the whole run
    return instance;
}

StoreProductController::StoreProductController()
{
    loadLayout();
}

void StoreProductController::loadLayout()
{
    m_view = new FlippedView(QRectF(0, 0, 460, 760));
    m_view->setObjectName(QStringLiteral("StoreProduct"));
    QWidget* root = m_view;

    StoreListLayout::formLabel(root, QStringLiteral("STORE_FORM_NAME"), QRect(20, 16, 420, 20));
    m_oTitle = new QLineEdit(root);
    m_oTitle->setGeometry(20, 38, 420, 26);
    StoreListLayout::formLabel(root, QStringLiteral("STORE_FORM_SUBTITLE"), QRect(20, 76, 420, 20));
    m_oSubTitle = new QLineEdit(root);
    m_oSubTitle->setGeometry(20, 98, 420, 26);
    StoreListLayout::formLabel(root, QStringLiteral("STORE_FORM_CATEGORY"), QRect(20, 136, 200, 20));
    m_oCategoryPopup = new QComboBox(root);
    m_oCategoryPopup->setGeometry(20, 158, 250, 26);
    StoreListLayout::formLabel(root, QStringLiteral("STORE_FORM_PRICE"), QRect(290, 136, 150, 20));
    m_price = new PriceField(root, true);
    m_oPrice = m_price->field();
    m_oPrice->setObjectName(QStringLiteral("StorePrice"));
    m_oPrice->setGeometry(290, 158, 150, 26);
    // The hint takes two lines of the form's width: on one it ran past the edge.
    m_priceMessage = m_price->message();
    m_priceMessage->setGeometry(20, 188, 420, 36);
    StoreListLayout::formLabel(root, QStringLiteral("STORE_FORM_DESCRIPTION"), QRect(20, 228, 420, 20));
    m_oDescription = new QTextEdit(root);
    m_oDescription->setGeometry(20, 250, 420, 250);
    m_oDescription->setAcceptRichText(false);
    StoreListLayout::formLabel(root, QStringLiteral("STORE_FORM_PICTURE"), QRect(20, 514, 420, 20));
    m_oImage = new WidgetDropZoneImage(QRectF(20, 536, 240, 180), root);
    m_oImage->setTitle(Localized(QStringLiteral("STORE_FORM_DROP_PICTURE")));
    m_oImage->setDataSource(this);
    m_oImage->setDelegate(this);

    connect(m_oTitle, &QLineEdit::textEdited, this, &StoreProductController::changeTitle);
    connect(m_oSubTitle, &QLineEdit::textEdited, this, &StoreProductController::changeSubTitle);
    connect(m_oCategoryPopup, &QComboBox::activated, this, &StoreProductController::changeCategory);
    connect(m_oPrice, &QLineEdit::textEdited, this, &StoreProductController::changeField);
    connect(m_oDescription, &QTextEdit::textChanged, this, &StoreProductController::textDidChange);
    // The three line fields end editing through editingFinished. The category menu and the picture
    // well emit editingEnded themselves.
    for (QLineEdit* field : {m_oTitle, m_oSubTitle, m_oPrice})
        connect(field, &QLineEdit::editingFinished, this, &StoreProductController::endEditing);
    // A text view has no end of editing of its own: leaving it is one.
    m_oDescription->installEventFilter(this);
    // Until categories arrive, the menu holds only "None".
    setCategories({});
}

QWidget* StoreProductController::view() const
{
    return m_view;
}

QString StoreProductController::imagesPath() const
{
    return StorePictures::imagesPath();
}

void StoreProductController::setCategories(const QList<StoreCategoryPtr>& categories)
{
    m_categories = categories;
    const QSignalBlocker quiet(m_oCategoryPopup);
    m_oCategoryPopup->clear();
    m_oCategoryPopup->addItem(QStringLiteral("None"));
    for (const StoreCategoryPtr& category : categories)
        m_oCategoryPopup->addItem(category ? category->name().value_or(QString()) : QString());
    // The menu was rebuilt: show the shown product's category again.
    if (m_product && m_product->categoryId()) {
        for (qsizetype i = 0; i < m_categories.size(); ++i) {
            if (m_categories[i] && m_categories[i]->objectId() == m_product->categoryId()) {
                m_oCategoryPopup->setCurrentIndex(int(i) + 1);
                break;
            }
        }
    }
}

void StoreProductController::setEnabled(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(m_oTitle), static_cast<QWidget*>(m_oSubTitle),
                             static_cast<QWidget*>(m_oPrice), static_cast<QWidget*>(m_oCategoryPopup)})
        control->setEnabled(enabled);
    m_oImage->setWidgetEnabled(enabled);
    // The description is hidden rather than disabled, while the other controls are only disabled.
    m_oDescription->setVisible(enabled);
}

void StoreProductController::displayItem(const StoreProductPtr& product)
{
    m_modified = false;
    // Pictures another record let go of are not this one's to remove.
    m_releasedPictures.clear();
    m_product = product;
    m_displaying = true;
    // The picture folder is set before the well's refresh below reads the picture.
    if (product)
        product->setImagePath(imagesPath());

    {
        const QSignalBlocker quiet(m_oCategoryPopup);
        m_oCategoryPopup->setCurrentIndex(0);
        if (product && product->categoryId()) {
            for (qsizetype i = 0; i < m_categories.size(); ++i) {
                if (m_categories[i] && m_categories[i]->objectId() == product->categoryId()) {
                    m_oCategoryPopup->setCurrentIndex(int(i) + 1);
                    break;
                }
            }
        }
    }
    m_oTitle->setText(product ? product->name().value_or(QString()) : QString());
    m_oSubTitle->setText(product ? product->subTitle().value_or(QString()) : QString());
    m_price->show(product ? product->unitPrice() : 0);

    QTextDocument* document = m_oDescription->document();
    std::optional<StyledText> rich;
    // The plain text is used when it is valid. Otherwise the styled data is read, and with neither
    // the description is cleared. Filling the description fires textChanged, which textDidChange
    // ignores while m_displaying is set.
    if (product && !(product->descriptionText() && StringExtensions::valueIsValid(*product->descriptionText()))
        && product->descriptionData())
        rich = FlatRTFD::read(*product->descriptionData());
    if (product && product->descriptionText() && StringExtensions::valueIsValid(*product->descriptionText()))
        m_oDescription->setPlainText(*product->descriptionText());
    else if (rich)
        StyledTextDocument::setText(*document, *rich);
    else
        m_oDescription->clear();

    m_oImage->refresh();
    m_displaying = false;
}

void StoreProductController::changed()
{
    m_modified = true;
    Q_EMIT edited();
}

bool StoreProductController::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on after endEditing, so the text view loses focus as usual.
    if (watched == m_oDescription && event->type() == QEvent::FocusOut)
        endEditing();
    return QObject::eventFilter(watched, event);
}

void StoreProductController::endEditing()
{
    if (!m_product)
        return;
    // A refused price gives the stored one back to the field; the message says why.
    m_price->takeBack();
    Q_EMIT editingEnded();
}

void StoreProductController::changeTitle()
{
    if (!m_product)
        return;
    m_product->setName(m_oTitle->text());
    changed();
}

void StoreProductController::changeSubTitle()
{
    if (!m_product)
        return;
    m_product->setSubTitle(m_oSubTitle->text());
    changed();
}

void StoreProductController::changeCategory()
{
    if (!m_product)
        return;
    const int entry = m_oCategoryPopup->currentIndex();
    // Example: entry 0 clears the category, and entry 3 takes the id of m_categories[2]. An entry
    // past the list, or one whose category is null, also clears the category.
    if (entry <= 0 || entry > m_categories.size() || !m_categories[entry - 1])
        m_product->setCategoryId(std::nullopt);
    else
        m_product->setCategoryId(m_categories[entry - 1]->objectId());
    changed();
    // A menu choice is a complete edit, so editingEnded follows at once.
    Q_EMIT editingEnded();
}

bool StoreProductController::priceRefused() const
{
    return m_price->refused();
}

void StoreProductController::changeField()
{
    if (!m_product)
        return;
    // Only a whole text that is a price is stored: while the text is refused,
    // the price the field started with.
    const qint32 stored = m_price->edit();
    // A stored price that has not changed emits nothing, so typing refused text leaves the product
    // unmodified.
    if (m_product->unitPrice() == stored)
        return;
    m_product->setUnitPrice(stored);
    changed();
}

void StoreProductController::textDidChange()
{
    if (m_displaying || !m_product)
        return;
    const QTextDocument* document = m_oDescription->document();
    // All three forms of the description are rewritten together on each change, so they never
    // disagree.
    m_product->setDescriptionText(document->toPlainText());
    m_product->setDescriptionData(FlatRTFD::write(StyledTextDocument::text(*document)));
    m_product->setDescriptionHTML(StringExtensions::htmlForAttributedString(QTextDocumentFragment(document)));
    changed();
}

Image StoreProductController::imageWidgetDropZoneImage(WidgetDropZoneImage*)
{
    if (!m_product)
        return {};
    // A cloud product's picture is looked up in the cloud picture cache first.
    const Image cached = StorePictures::picture(ParseStore::sharedManager().cacheImagesPath(), m_product->imageName(), storeproduct::kWellPicture);
    return cached.isNull() ? StorePictures::picture(imagesPath(), m_product->imageName(), storeproduct::kWellPicture) : cached;
}

void StoreProductController::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    if (!m_product)
        return;
    // A picture that could not be copied leaves the product's picture as it was.
    const std::optional<QString> name = StorePictures::takePicture(imagePath);
    if (!name)
        return;
    // A new picture with the same bytes gets the same MD5 name, so no picture is recorded as
    // released.
    if (const std::optional<QString> old = m_product->imageName(); old && old != name)
        m_releasedPictures << *old;
    m_product->setImageName(*name);
    well->setImage(StorePictures::picture(imagesPath(), name, storeproduct::kWellPicture));
    well->setNeedsDisplay();
    changed();
    Q_EMIT editingEnded();
}

void StoreProductController::deleteWidgetDropZone(WidgetDropZoneImage* well)
{
    if (!m_product)
        return;
    // Removing the picture records the old name, just as replacing it does.
    if (const std::optional<QString> old = m_product->imageName())
        m_releasedPictures << *old;
    m_product->setImageName(std::nullopt);
    well->setImage(Image());
    well->setNeedsDisplay();
    changed();
    Q_EMIT editingEnded();
}
