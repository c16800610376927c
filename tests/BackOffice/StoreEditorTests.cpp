// The Store tab on the project's own shop: reaching it without a cloud shop,
// the lists and their filter, reordering, the two forms and what reaches
// "Store.xml", on a main window with a project open.
#include "App/MainWindowTestSupport.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "BackOffice/PriceField.h"
#include "BackOffice/StoreCategoryController.h"
#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreCollectionRowView.h"
#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreLocalCategoryController.h"
#include "BackOffice/StoreLocalProductController.h"
#include "BackOffice/StorePictures.h"
#include "BackOffice/StoreProductController.h"
#include "Canvas/ToolBarButton.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Design/CustomTabIconView.h"
#include "Feeds/DataManagerKeys.h"
#include "Inspectors/ModuleListController.h"
#include "Lists/iOSGridGenericView.h"
#include "Lists/iOSGridGenericViewView.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Extensions/DataExtensions.h"
#include "Platform/ExternalBrowser.h"
#include "Platform/FlatRTFD.h"
#include "Store/LocalStore.h"
#include "Store/ParseStore.h"
#include "StoreModules/ModuleStore.h"
#include "StoreModules/MyGenericStoreRecordGrid.h"
#include "StoreModules/MyGenericStoreRecordList.h"
#include "WebServices/ServiceEndpoints.h"

#include "support/ApplicationResources.h"
#include "support/BrowserNote.h"
#include "support/LargePhoto.h"
#include "support/PngBytes.h"
#include "support/ReadFile.h"
#include "support/Snapshot.h"
#include "support/TurnedJpeg.h"
#include "support/WriteFile.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

namespace {

void storeEditorSnapshot(QWidget* widget, const QString& name)
{
    const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR");
    if (!folder.isEmpty())
        Image::fromWidget(widget).pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

QImage solidPicture(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class StoreEditorTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QDir().mkpath(resources + "/Images");
        for (const QFileInfo& file : QDir(ORVALIS_SOURCE_RESOURCES "/Images").entryInfoList(QDir::Files))
            QFile::copy(file.filePath(), resources + "/Images/" + file.fileName());
        ExternalBrowser::setOpener([this](const QUrl& url) {
            opened << url;
            return browserAnswers;
        });
    }
    void TearDown() override
    {
        ExternalBrowser::setOpener({});
        MainWindowTest::TearDown();
    }

    StoreEditorController* editor() const { return StoreEditorController::sharedController(); }
    StoreLocalCategoryController* categories() const { return StoreLocalCategoryController::sharedController(); }
    StoreLocalProductController* products() const { return StoreLocalProductController::sharedController(); }
    StoreProductController* productForm() const { return StoreProductController::sharedController(); }
    StoreCategoryController* categoryForm() const { return StoreCategoryController::sharedController(); }

    // A saved project with a shop module but no cloud shop, its Store tab
    // showing the project's own shop.
    void openLocalShop()
    {
        savedProject("Shop");
        manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
        window->oneProject()->setParseInitialized(false);
        window->appDesignController()->customTabView()->setSelectedTab(3);
        ASSERT_EQ(window->appDesignController()->currentFirstView(), editor()->noStoreView());
        ASSERT_TRUE(editor()->editLocalStoreButton()->isVisibleTo(editor()->noStoreView()));
        QTest::mouseClick(editor()->editLocalStoreButton(), Qt::LeftButton);
        ASSERT_EQ(window->appDesignController()->currentFirstView(), editor()->storeView());
        ASSERT_EQ(editor()->source(), 0);
    }

    // The shop as "Store.xml" holds it now.
    QVariantMap storeFile() const
    {
        const auto root = PropertyList::read(window->oneProject()->projectPath() + "/Store.xml");
        return root ? PropertyList::plain(*root).toMap() : QVariantMap();
    }
    QMap<QString, StoreProductPtr> savedProducts() const
    {
        return LocalStore::importProducts(storeFile().value("Records").toMap());
    }
    QMap<QString, StoreCategoryPtr> savedCategories() const
    {
        return LocalStore::importCategories(storeFile().value("Categories").toMap());
    }
    StoreProductPtr savedProduct(const StoreProductPtr& product) const
    {
        return savedProducts().value(product->objectId().value_or(QString()));
    }

    void newCategory(const QString& name)
    {
        editor()->iconNewCategory();
        ASSERT_TRUE(editor()->oNewCategoryPanel()->isVisible());
        EXPECT_TRUE(editor()->oNewCategoryName()->text().isEmpty());
        editor()->oNewCategoryName()->setText(name);
        editor()->buttonCreateNewCategory();
    }
    void chooseFilter(int entry)
    {
        editor()->oFilterCategoriesPopup()->setCurrentIndex(entry);
        editor()->changeCategoryFilter();
    }
    void clickRow(StoreCollectionTableView* table, int row)
    {
        // The rows' view shows the list from its scroll offset.
        QWidget* rows = table->rowsView();
        QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(50, int(row * StoreCollectionTableView::rowHeight - table->scrollOffset()) + 50));
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (const StoreProductPtr& product : products()->filteredProducts())
            names << product->name().value_or("");
        return names;
    }
    QString picture(const QString& name, const QColor& colour, const QSize& size = QSize(40, 20))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(solidPicture(size, colour).save(path, "PNG"));
        return path;
    }

    QList<QUrl> opened;
    bool browserAnswers = true;
};

// "Create the online store" on a desktop where no browser opens: a note says
// so and gives the maker's address, which can be copied.
TEST_F(StoreEditorTest, CreateOnlineStoreWithoutBrowserShowsTheAddress)
{
    savedProject("Shop");
    manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
    window->oneProject()->setParseInitialized(false);
    window->appDesignController()->customTabView()->setSelectedTab(3);
    ASSERT_EQ(window->appDesignController()->currentFirstView(), editor()->noStoreView());
    browserAnswers = false;
    QTest::mouseClick(editor()->noStoreButton(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    QMessageBox* note = shownBrowserNote();
    ASSERT_TRUE(note);
    EXPECT_EQ(opened[0], ServiceEndpoints::baseUrl(ServiceEndpoints::Server::WebSite));
    EXPECT_TRUE(note->text().startsWith("The page could not be opened")) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(opened[0].toString()));
    EXPECT_TRUE(note->textInteractionFlags() & Qt::TextSelectableByMouse);
    note->close();
}

TEST_F(StoreEditorTest, ProjectWithoutCloudShopEditsItsOwnShopAndEveryChangeReachesTheFile)
{
    openLocalShop();
    // The placeholder's first button sends the browser to the maker's web site.
    editor()->goCreateCloudStore();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), "https");

    // Categories: added in the sheet; a cancelled sheet adds nothing.
    EXPECT_EQ(editor()->type(), 0);
    newCategory("Drinks");
    newCategory("Drinks");
    editor()->iconNewCategory();
    editor()->oNewCategoryName()->setText("Cancelled");
    editor()->buttonCancelNewCategory();
    ASSERT_EQ(savedCategories().size(), 2);
    ASSERT_EQ(categories()->filteredCategories().size(), 2);

    // Products, each filter entry its own category even with the same names.
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    ASSERT_EQ(editor()->type(), 1);
    QComboBox* filter = editor()->oFilterCategoriesPopup();
    ASSERT_EQ(filter->count(), 5);
    EXPECT_EQ(filter->itemText(0), "No Filter");
    EXPECT_EQ(filter->itemText(1), "No Category");
    EXPECT_EQ(filter->itemText(2), QString(26, '-'));
    const StoreCategoryPtr first = editor()->filterCategories()[0];
    const StoreCategoryPtr second = editor()->filterCategories()[1];
    chooseFilter(3);
    for (int i = 0; i < 3; ++i)
        editor()->iconNewRecord();
    chooseFilter(4);
    editor()->iconNewRecord();
    chooseFilter(1);
    editor()->iconNewRecord();
    ASSERT_EQ(savedProducts().size(), 5);
    EXPECT_EQ(products()->filteredProducts().size(), 1);
    EXPECT_FALSE(products()->filteredProducts()[0]->categoryId());
    chooseFilter(2); // the separator changes nothing
    EXPECT_EQ(products()->filteredProducts().size(), 1);
    chooseFilter(4);
    ASSERT_EQ(products()->filteredProducts().size(), 1);
    EXPECT_EQ(products()->filteredProducts()[0]->categoryId(), second->objectId());
    chooseFilter(0);
    EXPECT_EQ(products()->filteredProducts().size(), 5);

    // Reorder the first category's products: the first of three below the last.
    chooseFilter(3);
    QList<StoreProductPtr> three = products()->filteredProducts();
    ASSERT_EQ(three.size(), 3);
    for (int i = 0; i < 3; ++i) {
        clickRow(products()->oTableView(), i);
        QTest::keyClicks(productForm()->oTitle(), QString::number(i + 1));
    }
    QMap<QString, qint32> indexBefore;
    for (const StoreProductPtr& product : three)
        indexBefore.insert(*product->objectId(), product->index());
    std::unique_ptr<QMimeData> drag(products()->writeRow(0));
    products()->acceptDrop(drag.get(), 3);
    EXPECT_EQ(shownNames(), QStringList({"New product2", "New product3", "New product1"}));
    for (int i = 0; i < 3; ++i) {
        const StoreProductPtr saved = savedProduct(products()->filteredProducts()[i]);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->indexInCategory(), i);
        EXPECT_EQ(saved->index(), indexBefore.value(*saved->objectId())) << "a filtered list orders only within its category";
        EXPECT_EQ(saved->name(), QString("New product%1").arg(i == 2 ? 1 : i + 2));
    }

    // Edit price, description and picture, then select another row: all in the file.
    clickRow(products()->oTableView(), 0);
    const StoreProductPtr edited = products()->product();
    QTest::keyClicks(productForm()->oPrice(), "12,5");
    QTest::keyClicks(productForm()->oDescription(), "Fresh and cold");
    EXPECT_FALSE(savedProduct(edited)->descriptionText()) << "nothing written while a field is being typed in";
    const QString red = picture("red.png", Qt::red);
    productForm()->widgetDropZoneImage(productForm()->oImage(), red);
    QFile redFile(red);
    ASSERT_TRUE(redFile.open(QIODevice::ReadOnly));
    const QString md5 = DataExtensions::md5String(redFile.readAll());
    EXPECT_EQ(edited->imageName(), md5);
    EXPECT_TRUE(QFileInfo::exists(window->oneProject()->storeImagesPath() + "/" + md5));
    EXPECT_EQ(savedProduct(edited)->descriptionText(), "Fresh and cold") << "a picture writes the product at once";
    clickRow(products()->oTableView(), 1);
    StoreProductPtr saved = savedProduct(edited);
    EXPECT_EQ(saved->unitPrice(), 1250);
    EXPECT_EQ(saved->descriptionText(), "Fresh and cold");
    EXPECT_EQ(saved->imageName(), md5);
    // The row shows the dropped picture.
    EXPECT_FALSE(products()->cellView(0)->itemImage().isNull());
    storeEditorSnapshot(editor()->storeView(), "StoreTabProducts.png");

    // Unhosting a modified form writes it too.
    clickRow(products()->oTableView(), 2);
    QTest::keyClicks(productForm()->oSubTitle(), "Sparkling");
    const StoreProductPtr unhosted = products()->product();
    editor()->oTypeSegmentedControl()->setCurrentIndex(0);
    EXPECT_EQ(savedProduct(unhosted)->subTitle(), "Sparkling");

    // The category form: edits reach the file on selection change.
    clickRow(categories()->oTableView(), 0);
    QTest::keyClicks(categoryForm()->oCategoryTitle(), " & Juice");
    const StoreCategoryPtr renamed = categoryForm()->category();
    clickRow(categories()->oTableView(), 1);
    EXPECT_EQ(savedCategories().value(*renamed->objectId())->name(), "Drinks & Juice");
    storeEditorSnapshot(editor()->storeView(), "StoreTabCategories.png");

    // Deleting a category asks first; its products then show under "No Category".
    editor()->buttonDeleteCategory();
    EXPECT_EQ(savedCategories().size(), 2) << "answered No, the default";
    const QString deleted = *categoryForm()->category()->objectId();
    script.buttonAnswers = {0};
    editor()->buttonDeleteCategory();
    EXPECT_EQ(savedCategories().size(), 1);
    EXPECT_FALSE(savedCategories().contains(deleted));
    EXPECT_EQ(script.record.twoButtonQuestions.last(),
              "Are you sure you want to delete this category? | Yes, I'm sure | No");
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    chooseFilter(1);
    EXPECT_EQ(products()->filteredProducts().size(), 1 + (deleted == *second->objectId() ? 1 : 3));
}

// New records come after the last one, active, selected; the row follows the
// form while the user types; a field that is left writes the shop; a price
// that is no price is refused and said so; quitting writes what is left.
TEST_F(StoreEditorTest, NewRecordsAndEditsReachTheListAndTheFileAtOnce)
{
    openLocalShop();

    // A category needs a name: Create waits for one.
    editor()->iconNewCategory();
    QPushButton* create = nullptr;
    for (QPushButton* button : editor()->oNewCategoryPanel()->findChildren<QPushButton*>())
        if (button->text() == Localized("STORE_NEW_CATEGORY_CREATE"))
            create = button;
    ASSERT_TRUE(create);
    EXPECT_FALSE(create->isEnabled());
    editor()->oNewCategoryName()->setText("   ");
    EXPECT_FALSE(create->isEnabled());
    editor()->buttonCreateNewCategory();
    EXPECT_TRUE(editor()->oNewCategoryPanel()->isVisible());
    EXPECT_TRUE(savedCategories().isEmpty());
    editor()->buttonCancelNewCategory();

    for (const QString& name : {"Teas", "Cakes", "Bread"}) {
        newCategory(name);
        EXPECT_EQ(categoryForm()->category()->name(), name) << "the new row is selected";
        EXPECT_EQ(categories()->filteredCategories().value(categories()->selectedRow()), categoryForm()->category());
    }
    QStringList order;
    for (const StoreCategoryPtr& category : categories()->filteredCategories())
        order << category->name().value_or("");
    EXPECT_EQ(order, QStringList({"Teas", "Cakes", "Bread"})) << "each after the last, not by name";
    for (const StoreCategoryPtr& category : savedCategories())
        EXPECT_TRUE(category->active()) << category->name().value_or("").toStdString();

    // The row follows the typing; leaving the field writes the file.
    StoreCollectionTableView* table = categories()->oTableView();
    const QImage rowsBefore = table->rowsView()->grab().toImage();
    QTest::keyClicks(categoryForm()->oCategoryTitle(), " & Rolls");
    EXPECT_TRUE(waitUntil([&] { return table->rowsView()->grab().toImage() != rowsBefore; }, 30000));
    QTest::keyClick(categoryForm()->oCategoryTitle(), Qt::Key_Return);
    EXPECT_EQ(savedCategories().value(*categoryForm()->category()->objectId())->name(), "Bread & Rolls");

    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    chooseFilter(3); // "Bread & Rolls"
    editor()->iconNewRecord();
    editor()->iconNewRecord();
    chooseFilter(0);
    editor()->iconNewRecord();
    const StoreProductPtr last = products()->product();
    ASSERT_TRUE(last);
    EXPECT_EQ(products()->filteredProducts().last(), last) << "the new row is selected";
    QList<qint32> indexes, inCategory;
    for (const StoreProductPtr& product : savedProducts()) {
        EXPECT_TRUE(product->active());
        indexes << product->index();
        if (product->categoryId())
            inCategory << product->indexInCategory();
    }
    std::sort(indexes.begin(), indexes.end());
    std::sort(inCategory.begin(), inCategory.end());
    EXPECT_EQ(indexes, (QList<qint32>{0, 1, 2}));
    EXPECT_EQ(inCategory, (QList<qint32>{0, 1}));

    // A dropped picture shows in the row at once.
    EXPECT_TRUE(products()->cellView(2)->itemImage().isNull());
    productForm()->widgetDropZoneImage(productForm()->oImage(), picture("green.png", Qt::green));
    EXPECT_FALSE(products()->cellView(2)->itemImage().isNull());
    EXPECT_TRUE(savedProduct(last)->imageName()) << "a picture is written at once";

    // A price that is no price: refused, the stored one kept, and said why.
    QLineEdit* price = productForm()->oPrice();
    QTest::keyClicks(price, "12,5");
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(savedProduct(last)->unitPrice(), 1250);
    price->selectAll();
    QTest::keyClicks(price, "abc");
    EXPECT_TRUE(productForm()->priceRefused());
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(price->text(), "12.50");
    EXPECT_TRUE(productForm()->priceMessage()->isVisibleTo(productForm()->view()));
    EXPECT_EQ(productForm()->priceMessage()->text(), Localized("STORE_PRICE_REFUSED_KEPT").arg("abc"));
    EXPECT_EQ(last->unitPrice(), 1250);
    EXPECT_EQ(savedProduct(last)->unitPrice(), 1250);
    storeEditorSnapshot(editor()->storeView(), "StoreTabPriceRefused.png");

    // A price typed and not yet left reaches the file when the application quits.
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "7.25");
    QTest::keyClicks(productForm()->oDescription(), "Baked today");
    EXPECT_EQ(savedProduct(last)->unitPrice(), 1250);
    script.answers = {MainWindowPanels::SaveChanges::Discard};
    bool quits = false;
    window->applicationShouldTerminate([&](bool quit) { quits = quit; });
    EXPECT_TRUE(quits);
    EXPECT_EQ(savedProduct(last)->unitPrice(), 725);
    EXPECT_EQ(savedProduct(last)->descriptionText(), "Baked today");

    // Another tab and back: the project's own shop, not the placeholder.
    CustomTabIconView* tabs = window->appDesignController()->customTabView();
    tabs->setSelectedTab(0);
    tabs->setSelectedTab(3);
    EXPECT_EQ(window->appDesignController()->currentFirstView(), editor()->storeView());
    EXPECT_EQ(editor()->source(), 0);
}

TEST_F(StoreEditorTest, ToolBarFollowsTheKindAndDeletionKeepsTheRowNumber)
{
    openLocalShop();
    struct Expected {
        bool category, record;
    };
    auto states = [&] {
        return Expected{editor()->barButtonNewCategory()->isEnabled() && editor()->barButtonDeleteCategory()->isEnabled(),
                        editor()->barButtonNewRecord()->isEnabled() && editor()->barButtonDeleteRecord()->isEnabled()};
    };
    EXPECT_TRUE(states().category);
    EXPECT_FALSE(states().record);
    EXPECT_FALSE(editor()->oFilterCategoriesPopup()->isEnabled());
    // Every title fits its button, as it is drawn (12 points).
    for (ToolBarButton* button : {editor()->barButtonNewCategory(), editor()->barButtonDeleteCategory(),
                                  editor()->barButtonNewRecord(), editor()->barButtonDeleteRecord()}) {
        QFont font = button->font();
        font.setPointSizeF(12);
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(button->text()), button->width() - 8) << button->text().toStdString();
    }
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    EXPECT_FALSE(states().category);
    EXPECT_TRUE(states().record);
    EXPECT_TRUE(editor()->oFilterCategoriesPopup()->isEnabled());

    // An empty list disables and clears the form.
    EXPECT_EQ(products()->oTableView()->numberOfRows(), 0);
    EXPECT_FALSE(productForm()->oTitle()->isEnabled());
    EXPECT_TRUE(productForm()->oDescription()->isHidden());
    for (int i = 0; i < 4; ++i)
        editor()->iconNewRecord();
    EXPECT_TRUE(productForm()->oTitle()->isEnabled());
    EXPECT_FALSE(productForm()->oDescription()->isHidden());

    // After a delete: the same row when it still exists, else the last one.
    struct Row {
        int selected, expected;
    };
    for (const Row row : {Row{1, 1}, Row{2, 1}, Row{0, 0}}) {
        clickRow(products()->oTableView(), row.selected);
        const StoreProductPtr gone = products()->product();
        script.buttonAnswers = {0};
        editor()->buttonDeleteRecord();
        EXPECT_EQ(products()->oTableView()->selectedRow(), row.expected);
        EXPECT_EQ(products()->product(), products()->filteredProducts()[row.expected]);
        EXPECT_EQ(productForm()->product(), products()->product());
        EXPECT_FALSE(savedProducts().contains(*gone->objectId()));
    }
    // A click below the last row selects nothing and empties the form.
    clickRow(products()->oTableView(), 5);
    EXPECT_EQ(products()->oTableView()->selectedRow(), -1);
    EXPECT_FALSE(productForm()->product());
    EXPECT_TRUE(productForm()->oTitle()->text().isEmpty());
    editor()->buttonDeleteRecord();
    EXPECT_EQ(savedProducts().size(), 1) << "nothing selected, nothing deleted";
}

TEST_F(StoreEditorTest, DropsComeOnlyFromTheSameListAndBetweenRows)
{
    openLocalShop();
    for (const char* name : {"A", "B", "C"})
        newCategory(name);
    const QList<StoreCategoryPtr> before = categories()->filteredCategories();
    // Another list's row, a row past the end and a drop position past the end change nothing.
    std::unique_ptr<QMimeData> foreign(StoreCollectionTableView::rowData("ProductCell", 0));
    std::unique_ptr<QMimeData> pastEnd(categories()->writeRow(7));
    std::unique_ptr<QMimeData> firstRow(categories()->writeRow(0));
    EXPECT_TRUE(categories()->acceptDrop(foreign.get(), 2));
    EXPECT_TRUE(categories()->acceptDrop(pastEnd.get(), 2));
    EXPECT_TRUE(categories()->acceptDrop(firstRow.get(), 9));
    EXPECT_EQ(categories()->filteredCategories(), before);
    // The first of three below the last.
    categories()->acceptDrop(firstRow.get(), 3);
    const QList<StoreCategoryPtr> after = categories()->filteredCategories();
    EXPECT_EQ(after, QList<StoreCategoryPtr>({before[1], before[2], before[0]}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(savedCategories().value(*after[i]->objectId())->index(), i);

    // Between rows a quarter of a row either side of the boundary; onto a row refused.
    struct Case {
        double y;
        int row;
    };
    StoreCollectionTableView* table = categories()->oTableView();
    for (const Case c : {Case{0, 0}, Case{20, 0}, Case{50, -1}, Case{80, 1}, Case{130, -1}, Case{300, 3}, Case{320, 3}})
        EXPECT_EQ(table->dropRowAt(c.y), c.row) << c.y;
}

// A selection looks at the pictures of the rows on view only; a row further
// down is not made until it is scrolled into view, and then shows the picture
// that came meanwhile.
TEST_F(StoreEditorTest, RowsOffViewTakeTheirPictureWhenTheyComeIntoView)
{
    openLocalShop();
    QList<StoreProductPtr> many;
    for (int i = 0; i < 40; ++i) {
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(QStringLiteral("Many-%1").arg(i, 2, 10, QLatin1Char('0')));
        product->setIndex(i);
        product->setImageName(QStringLiteral("later.png"));
        many.append(product);
    }
    LocalStore::sharedManager().setNewItems(many);
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    products()->refreshCells();
    StoreCollectionTableView* table = products()->oTableView();
    const auto [first, last] = table->rowsOnView();
    ASSERT_LT(last, 35) << "the list is taller than the table";
    ASSERT_FALSE(products()->cellView(39)) << "a row off view is not made";

    QDir().mkpath(StorePictures::imagesPath());
    ASSERT_TRUE(QFile::copy(picture("green.png", Qt::green), StorePictures::imagesPath() + "/later.png"));
    clickRow(table, 1);
    EXPECT_FALSE(products()->cellView(first)->itemImage().isNull()) << "a row on view";
    EXPECT_FALSE(products()->cellView(1)->itemImage().isNull()) << "the selected row";
    EXPECT_FALSE(products()->cellView(39)) << "a row off view waits";

    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    ASSERT_TRUE(products()->cellView(39));
    EXPECT_FALSE(products()->cellView(39)->itemImage().isNull()) << "the last row, scrolled into view";
}

// A long list makes rows for what is on view and reuses them as it scrolls;
// the rows far down show their own products, and a selection and a drop there
// move the right records.
TEST_F(StoreEditorTest, ALongListMakesOnlyTheRowsOnView)
{
    openLocalShop();
    const int count = 5000;
    QList<StoreProductPtr> many;
    for (int i = 0; i < count; ++i) {
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(QStringLiteral("Long-%1").arg(i, 4, 10, QLatin1Char('0')));
        product->setName(QStringLiteral("Product %1").arg(i));
        product->setIndex(i);
        many.append(product);
    }
    LocalStore::sharedManager().setNewItems(many);
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    StoreCollectionTableView* table = products()->oTableView();
    ASSERT_EQ(table->numberOfRows(), count);
    const int screenful = table->viewport()->height() / StoreCollectionTableView::rowHeight + 1;
    ASSERT_LT(screenful, 30);
    const auto made = [&] { return int(table->rowsView()->findChildren<StoreCollectionRowView*>().size()); };
    EXPECT_LE(made(), screenful + 5);

    // The end of the list: its last rows, from the widgets of the first.
    QScrollBar* scroll = table->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    EXPECT_EQ(table->rowsOnView().second, count - 1);
    ASSERT_TRUE(products()->cellView(count - 1));
    EXPECT_EQ(products()->cellView(count - 1)->recordName(), "Product 4999");
    EXPECT_EQ(table->rowView(count - 1)->geometry().bottom() + 1, table->viewport()->height()) << "the scroll reaches every row";
    EXPECT_FALSE(table->rowView(0)) << "the first row went out of view";
    EXPECT_LE(made(), screenful + 5);

    // Selection on the last row, then the key up; selecting a row far away brings it into view.
    clickRow(table, count - 1);
    EXPECT_EQ(products()->product(), many[count - 1]);
    EXPECT_TRUE(table->rowView(count - 1)->isSelected());
    EXPECT_TRUE(products()->cellView(count - 1)->selected());
    QTest::keyClick(table->rowsView(), Qt::Key_Up);
    EXPECT_EQ(productForm()->product(), many[count - 2]);
    EXPECT_FALSE(products()->cellView(count - 1)->selected());
    table->selectRow(2500);
    ASSERT_TRUE(table->rowView(2500)) << "scrolled into view";
    EXPECT_TRUE(table->rowView(2500)->isSelected());
    EXPECT_TRUE(products()->cellView(2500)->selected());
    EXPECT_EQ(products()->cellView(2500)->recordName(), "Product 2500");
    EXPECT_FALSE(products()->cellView(count - 2)) << "the old selection went out of view";

    // The last product dropped between rows 2 and 3, where the drop indicator would be.
    EXPECT_EQ(table->dropRowAt(3 * StoreCollectionTableView::rowHeight - 10), 3);
    std::unique_ptr<QMimeData> drag(products()->writeRow(count - 1));
    products()->acceptDrop(drag.get(), 3);
    EXPECT_EQ(products()->filteredProducts()[3], many[count - 1]);
    EXPECT_EQ(products()->filteredProducts()[4], many[3]);
    EXPECT_EQ(savedProduct(many[count - 1])->index(), 3);
    EXPECT_EQ(products()->product(), products()->filteredProducts()[2500]) << "the same row stays selected";
    scroll->setValue(0);
    ASSERT_TRUE(products()->cellView(3));
    EXPECT_EQ(products()->cellView(3)->recordName(), "Product 4999");
    EXPECT_LE(made(), screenful + 5);
}

TEST(StoreProductPrice, TypedTextsAndShownPrices)
{
    struct Row {
        const char* typed;
        std::optional<qint32> price; // nothing: refused
        bool tooLarge = false;
    };
    const Row rows[] = {
        {"12,5", 1250}, {"12.05", 1205}, {"12", 1200}, {"", 0}, {"  7.5 ", 750}, {",5", 50}, {"12.", 1200},
        {"12.059", std::nullopt}, {"abc", std::nullopt}, {"12 EUR", std::nullopt}, {"$12", std::nullopt},
        {"1O", std::nullopt}, {"-5", std::nullopt}, {"1,250.00", std::nullopt}, {"1.250,00", std::nullopt},
        {"1.250.000", std::nullopt}, {"1 250", std::nullopt}, {"1'250", std::nullopt},
        // Prices are kept in hundredths in 32 bits: a larger one is refused, never cut down.
        {"21474836.47", 2147483647}, {"0021474836,47", 2147483647}, {"21474836.48", std::nullopt, true},
        {"21474837", std::nullopt, true}, {"30000000", std::nullopt, true}, {"12345678901", std::nullopt, true},
        {"12345678901234567890123", std::nullopt, true}, {"99999999999999999999.99", std::nullopt, true},
    };
    for (const Row& row : rows) {
        bool tooLarge = !row.tooLarge;
        EXPECT_EQ(PriceField::priceFromText(row.typed, &tooLarge), row.price) << row.typed;
        EXPECT_EQ(tooLarge, row.tooLarge) << row.typed;
    }
}

// Texts typed key by key into the price field, then Return. Only a whole text
// that is a price is stored: the valid beginnings of a refused one ("1.23" of
// "1.234,56", "12" of "12 EUR") never stay, in memory or in the file.
TEST_F(StoreEditorTest, OnlyAWholePriceIsStored)
{
    openLocalShop();
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    editor()->iconNewRecord();
    const StoreProductPtr product = products()->product();
    ASSERT_TRUE(product);
    QLineEdit* price = productForm()->oPrice();
    struct Row {
        const char* typed;
        qint32 stored;
        const char* shown; // after Return
        bool refused;
    };
    const Row rows[] = {
        {"5", 500, "5", false},           {"1.234,56", 500, "5.00", true}, {"12 EUR", 500, "5.00", true},
        {"1234.567", 500, "5.00", true},  {"12,5", 1250, "12,5", false},   {"1.250,00", 1250, "12.50", true},
        {"7.25", 725, "7.25", false},     {"abc", 725, "7.25", true},      {"30000000", 725, "7.25", true},
        {"", 0, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        price->selectAll();
        QTest::keyClick(price, Qt::Key_Backspace);
        QTest::keyClicks(price, row.typed);
        QTest::keyClick(price, Qt::Key_Return);
        EXPECT_EQ(product->unitPrice(), row.stored);
        EXPECT_EQ(savedProduct(product)->unitPrice(), row.stored);
        EXPECT_EQ(price->text(), row.shown);
        EXPECT_EQ(productForm()->priceRefused(), row.refused);
        EXPECT_EQ(productForm()->priceMessage()->isVisibleTo(productForm()->view()), row.refused);
        if (row.refused)
            EXPECT_EQ(productForm()->priceMessage()->text().contains("21474836.47"), row.typed == std::string("30000000"));
    }
}

// The price hint and the refusal of a long text keep inside the form and
// clear of the fields below them.
TEST_F(StoreEditorTest, PriceHintFitsTheForm)
{
    openLocalShop();
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    editor()->iconNewRecord();
    QLineEdit* price = productForm()->oPrice();
    QLabel* hint = productForm()->priceMessage();
    QWidget* form = productForm()->view();
    // The room the text takes as the label lays it out.
    const auto fits = [hint] {
        const QRect needed = hint->fontMetrics().boundingRect(QRect(0, 0, hint->width(), 1000),
                                                              hint->wordWrap() ? Qt::TextWordWrap : 0, hint->text());
        return needed.width() <= hint->width() && needed.height() <= hint->height();
    };
    for (const QString& typed : {QString("12 EUR"), QString("%1 EUR").arg(QString(80, '9'))}) {
        SCOPED_TRACE(typed.toStdString());
        price->selectAll();
        QTest::keyClicks(price, typed);
        ASSERT_TRUE(hint->isVisibleTo(form));
        EXPECT_TRUE(fits()) << "while typing: " << hint->text().toStdString();
        QTest::keyClick(price, Qt::Key_Return);
        EXPECT_TRUE(fits()) << "when left: " << hint->text().toStdString();
        EXPECT_LE(hint->geometry().right(), form->width());
        for (QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != hint && other->isVisibleTo(form))
                EXPECT_FALSE(other->geometry().intersects(hint->geometry())) << other->metaObject()->className();
    }
    storeEditorSnapshot(editor()->storeView(), "StoreTabPriceHint.png");
}

// A shop picture refused because the shop's picture folder was swapped for
// a link after the project was opened is explained as that, not as a folder
// to make writable; nothing reaches the link's target.
TEST_F(StoreEditorTest, APictureRefusedForAFolderSwappedForALinkSaysSo)
{
    openLocalShop();
    newCategory("Teas");
    const QString folder = StorePictures::imagesPath();
    const QString outside = dir.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, folder));
    script.record.alerts.clear();
    categoryForm()->widgetDropZoneImage(categoryForm()->oWidgetDropImage(), picture("blue.png", Qt::blue));
    EXPECT_FALSE(categories()->filteredCategories()[0]->imageName());
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts[0].second,
              Localized("STORE_PICTURE_NOT_COPIED_INFO").arg(Localized("PICTURE_FOLDER_LINKED").arg(QFileInfo(folder).fileName())));
    EXPECT_TRUE(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A deleted product's or category's picture leaves the project, unless
// another record of the shop shows the same picture.
TEST_F(StoreEditorTest, ADeletedRecordsPictureLeavesTheProject)
{
    openLocalShop();
    newCategory("Teas");
    const QString blue = picture("blue.png", Qt::blue);
    categoryForm()->widgetDropZoneImage(categoryForm()->oWidgetDropImage(), blue);
    ASSERT_TRUE(categories()->filteredCategories()[0]->imageName());
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    const QString green = picture("green.png", Qt::green);
    for (const QString& file : {green, green, picture("red.png", Qt::red), blue}) {
        editor()->iconNewRecord();
        productForm()->widgetDropZoneImage(productForm()->oImage(), file);
    }
    const QList<StoreProductPtr> four = products()->filteredProducts();
    ASSERT_EQ(four.size(), 4);
    const QString folder = StorePictures::imagesPath();
    auto present = [&](const StoreProductPtr& product) { return QFileInfo::exists(QDir(folder).filePath(*product->imageName())); };
    struct Step {
        int product;    // the row deleted
        bool pictureStays;
    };
    // A picture two products share stays with the second; the last one's goes with it.
    for (const Step step : {Step{0, true}, Step{2, false}, Step{1, false}}) {
        const StoreProductPtr gone = four[step.product];
        products()->oTableView()->selectRow(int(products()->filteredProducts().indexOf(gone)));
        script.buttonAnswers = {0};
        editor()->buttonDeleteRecord();
        ASSERT_FALSE(savedProducts().contains(*gone->objectId()));
        EXPECT_EQ(present(gone), step.pictureStays) << step.product;
    }
    // The category's picture stays while a product shows it, and goes with the category after.
    editor()->oTypeSegmentedControl()->setCurrentIndex(0);
    categories()->oTableView()->selectRow(0);
    script.buttonAnswers = {0};
    editor()->buttonDeleteCategory();
    ASSERT_TRUE(savedCategories().isEmpty());
    EXPECT_TRUE(present(four[3]));
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    products()->oTableView()->selectRow(0);
    script.buttonAnswers = {0};
    editor()->buttonDeleteRecord();
    EXPECT_FALSE(present(four[3]));
    // An empty list disables the one product form, which later tests share.
    editor()->iconNewRecord();
}

// A picture replaced by another, or removed, on a product's or a category's
// well leaves the project once no record shows it, so it is not published.
TEST_F(StoreEditorTest, AReplacedOrRemovedPictureLeavesTheProject)
{
    openLocalShop();
    newCategory("Teas");
    const QString folder = StorePictures::imagesPath();
    const QString blue = picture("blue.png", Qt::blue), green = picture("green.png", Qt::green), red = picture("red.png", Qt::red);
    categoryForm()->widgetDropZoneImage(categoryForm()->oWidgetDropImage(), blue);
    const QString bluePicture = *categories()->filteredCategories()[0]->imageName();
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    editor()->iconNewRecord();
    const StoreProductPtr first = products()->product();
    productForm()->widgetDropZoneImage(productForm()->oImage(), green);
    const QString greenPicture = *first->imageName();
    editor()->iconNewRecord();
    productForm()->widgetDropZoneImage(productForm()->oImage(), green);
    const auto present = [&](const QString& name) { return QFileInfo::exists(QDir(folder).filePath(name)); };

    struct Step {
        const char* what;
        std::function<void()> act;
        QString picture;
        bool stays;
    };
    const Step steps[] = {
        {"replaced, another product still shows it",
         [&] { productForm()->widgetDropZoneImage(productForm()->oImage(), red); }, greenPicture, true},
        {"replaced by the category's, the last product showing it",
         [&] {
             products()->oTableView()->selectRow(int(products()->filteredProducts().indexOf(first)));
             productForm()->widgetDropZoneImage(productForm()->oImage(), blue);
         },
         greenPicture, false},
        {"removed from the product, the category still shows it",
         [&] { productForm()->deleteWidgetDropZone(productForm()->oImage()); }, bluePicture, true},
        {"removed from the category, the last record showing it",
         [&] {
             editor()->oTypeSegmentedControl()->setCurrentIndex(0);
             categories()->oTableView()->selectRow(0);
             categoryForm()->deleteWidgetDropZone(categoryForm()->oWidgetDropImage());
         },
         bluePicture, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(present(step.picture), step.stays);
    }
    EXPECT_FALSE(savedCategories().first()->imageName());
    EXPECT_FALSE(savedProduct(first)->imageName());
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
}

TEST_F(StoreEditorTest, ProductFormShowsAndKeepsEachField)
{
    openLocalShop();
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    editor()->iconNewRecord();
    const StoreProductPtr product = products()->product();
    ASSERT_TRUE(product);

    // Prices as shown, and a refused one marks the field and keeps the stored price.
    struct Shown {
        qint32 price;
        const char* text;
    };
    for (const Shown s : {Shown{0, ""}, Shown{1250, "12.50"}, Shown{1205, "12.05"}}) {
        product->setUnitPrice(s.price);
        productForm()->displayItem(product);
        EXPECT_EQ(productForm()->oPrice()->text(), s.text);
    }
    productForm()->oPrice()->setText("1,250.00");
    productForm()->changeField();
    EXPECT_TRUE(productForm()->priceRefused());
    EXPECT_EQ(product->unitPrice(), 1205);
    productForm()->oPrice()->clear();
    QTest::keyClicks(productForm()->oPrice(), "9");
    EXPECT_FALSE(productForm()->priceRefused());
    EXPECT_EQ(product->unitPrice(), 900);

    // The description stays one text three ways; a plain text wins over rich data.
    productForm()->oDescription()->clear();
    QTest::keyClicks(productForm()->oDescription(), "Cold & <fresh>");
    EXPECT_EQ(product->descriptionText(), "Cold & <fresh>");
    const auto rich = FlatRTFD::read(product->descriptionData().value_or(QByteArray()));
    ASSERT_TRUE(rich);
    ASSERT_EQ(rich->paragraphs.size(), 1u);
    EXPECT_EQ(rich->paragraphs[0].runs[0].text, "Cold & <fresh>");
    EXPECT_TRUE(product->descriptionHTML()->contains("Cold &amp; &lt;fresh&gt;"));
    product->setDescriptionText("Plain wins");
    productForm()->displayItem(product);
    EXPECT_EQ(productForm()->oDescription()->toPlainText(), "Plain wins");
    product->setDescriptionText(QString());
    productForm()->displayItem(product);
    EXPECT_EQ(productForm()->oDescription()->toPlainText(), "Cold & <fresh>");
    EXPECT_FALSE(productForm()->modified()) << "showing a product is no edit";

    // The category menu matches by id; "None" removes the category.
    LocalStore::sharedManager().addCategory("Same");
    LocalStore::sharedManager().addCategory("Same");
    const QList<StoreCategoryPtr> offered = LocalStore::sharedManager().orderedCategories();
    productForm()->setCategories(offered);
    product->setCategoryId(offered[1]->objectId());
    productForm()->displayItem(product);
    EXPECT_EQ(productForm()->oCategoryPopup()->currentIndex(), 2);
    product->setCategoryId("Category-gone");
    productForm()->displayItem(product);
    EXPECT_EQ(productForm()->oCategoryPopup()->currentIndex(), 0);
    EXPECT_EQ(product->categoryId(), "Category-gone");
    productForm()->oCategoryPopup()->setCurrentIndex(0);
    productForm()->changeCategory();
    EXPECT_FALSE(product->categoryId());

    // Pictures: the cloud cache first, then the shop folder; a failed copy keeps the old one.
    const QString name = "SAMEPICTURE";
    ASSERT_TRUE(solidPicture(QSize(10, 10), Qt::blue).save(ParseStore::sharedManager().cacheImagesPath() + "/" + name, "PNG"));
    ASSERT_TRUE(solidPicture(QSize(10, 10), Qt::green).save(window->oneProject()->storeImagesPath() + "/" + name, "PNG"));
    product->setImageName(name);
    productForm()->displayItem(product);
    EXPECT_EQ(productForm()->oImage()->image().pixels().pixelColor(5, 5), QColor(Qt::blue));
    QFile::remove(ParseStore::sharedManager().cacheImagesPath() + "/" + name);
    productForm()->displayItem(product);
    EXPECT_EQ(productForm()->oImage()->image().pixels().pixelColor(5, 5), QColor(Qt::green));
    productForm()->widgetDropZoneImage(productForm()->oImage(), dir.filePath("missing.png"));
    EXPECT_EQ(product->imageName(), name);
    EXPECT_FALSE(productForm()->modified());
    ASSERT_FALSE(script.record.alerts.isEmpty());
    EXPECT_TRUE(script.record.alerts.last().first.contains("missing.png"));
    // Unsafe names from the file give no picture.
    product->setImageName("../Store.xml");
    productForm()->displayItem(product);
    EXPECT_TRUE(productForm()->oImage()->image().isNull());
    // Removing the picture no record shows any more takes its file out of the project.
    product->setImageName(name);
    productForm()->deleteWidgetDropZone(productForm()->oImage());
    EXPECT_FALSE(product->imageName());
    EXPECT_FALSE(savedProduct(product)->imageName()) << "written at once";
    EXPECT_FALSE(QFileInfo::exists(window->oneProject()->storeImagesPath() + "/" + name));
}

// A photograph of 48 megapixels dropped on the product's and the category's
// well: the shop takes it fitted into 4096 pixels, shows it, and keeps no
// copy of the full file that the preview would later upload.
TEST_F(StoreEditorTest, ALargePhotographDroppedOnAShopWellIsTakenFitted)
{
    openLocalShop();
    newCategory("Teas");
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    editor()->iconNewRecord();
    const StoreProductPtr product = products()->product();
    ASSERT_TRUE(product);
    const QString photo = dir.filePath("camera.jpg");
    ASSERT_TRUE(writeLargePhoto(photo, QColor(200, 60, 40)));
    const QDir folder(window->oneProject()->storeImagesPath());

    productForm()->oImage()->performDragOperation({photo});
    ASSERT_TRUE(product->imageName());
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList({*product->imageName()})) << "one picture, the fitted one";
    EXPECT_EQ(QImageReader(folder.filePath(*product->imageName())).size(), QSize(4096, 3072));
    EXPECT_EQ(savedProduct(product)->imageName(), product->imageName()) << "written at once";
    ASSERT_FALSE(productForm()->oImage()->image().isNull()) << "the well shows it";
    const QImage well = Image::fromWidget(productForm()->oImage()).pixels();
    EXPECT_LE(qAbs(well.pixelColor(well.width() / 2, well.height() / 2).red() - 200), 4);
    EXPECT_FALSE(products()->cellView(products()->selectedRow())->itemImage().isNull()) << "and so does the row";
    EXPECT_TRUE(script.record.alerts.isEmpty());
    storeEditorSnapshot(editor()->storeView(), "StoreTabLargePhoto.png");

    // The same photograph on a category: the same fitted picture, no second file.
    editor()->oTypeSegmentedControl()->setCurrentIndex(0);
    ASSERT_TRUE(categoryForm()->category());
    categoryForm()->oWidgetDropImage()->performDragOperation({photo});
    EXPECT_EQ(categoryForm()->category()->imageName(), product->imageName());
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(categoryForm()->oWidgetDropImage()->image().isNull());
}

// A 130 KB PNG whose header claims 32768 x 32768 pixels: dropped on the
// product's well it is refused at once and in words, and a product whose
// picture in the project is such a file (put there by hand, or by an earlier
// version) has its row and its well drawn at once, without it.
TEST_F(StoreEditorTest, APictureOfMorePixelsThanAnyRowNeedsHoldsNothing)
{
    openLocalShop();
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    editor()->iconNewRecord();
    const StoreProductPtr product = products()->product();
    ASSERT_TRUE(product);
    const QString poster = dir.filePath("poster.png");
    writeFile(poster, blankPng(QSize(32768, 32768), 1, 0));
    const QString tooLarge = Localized("PICTURE_TOO_LARGE").arg(32768).arg(32768);
    script.record.alerts.clear();
    QElapsedTimer clock;
    clock.start();
    productForm()->oImage()->performDragOperation({poster});
    EXPECT_FALSE(product->imageName());
    EXPECT_EQ(script.record.alerts.size(), 1);
    if (!script.record.alerts.isEmpty())
        EXPECT_EQ(script.record.alerts[0].second.toStdString(), Localized("INSPECTOR_IMAGE_NOT_COPIED_INFO").arg(tooLarge).toStdString());

    QDir().mkpath(StorePictures::imagesPath());
    ASSERT_TRUE(QFile::copy(poster, StorePictures::imagesPath() + "/poster.png"));
    product->setImageName(QStringLiteral("poster.png"));
    products()->refreshCells();
    editor()->oTypeSegmentedControl()->setCurrentIndex(0);
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    ASSERT_EQ(products()->product(), product);
    EXPECT_TRUE(products()->cellView(products()->selectedRow())->itemImage().isNull()) << "the row";
    EXPECT_TRUE(productForm()->oImage()->image().isNull()) << "the well";
    // Its header is all that was read: seconds went by for its rows.
    EXPECT_LT(clock.elapsed(), 3000);
}

// Pictures of every kind a user may drop, written as other programs write
// them: each draws in its own colour in the product's well, the product's row
// of the Store tab, and the shop's product grid and list in the preview; a
// phone's photograph taken upright draws upright there too.
TEST_F(StoreEditorTest, EveryKindOfPictureDrawsInItsOwnColourEverywhere)
{
    copyApplicationResources(resources);
    openLocalShop();
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    editor()->iconNewRecord();
    auto shop = std::dynamic_pointer_cast<ModuleStore>(manager()->moduleWithUUID("UUID-ModuleStore_1"));
    ASSERT_TRUE(shop && products()->product());

    const QColor red(200, 40, 30);
    const QColor grey(0x60, 0x60, 0x60);
    const QByteArray rgb("\xc8\x28\x1e", 3);
    // Large enough that every drawer scales it to less than half.
    const QSize size(800, 800);
    const auto png = [&](const PngKind& kind) { return solidPng(size, kind); };
    // The red at that index of a palette of black entries.
    const auto palette = [&](int index) { return QByteArray(index * 3, 0) + rgb; };
    const auto jpeg = [&](QImage::Format format, const QColor& colour) {
        QImage picture(size, format);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 95);
        return bytes;
    };
    // A phone's photograph taken upright: 1600 x 800 on its side in the
    // file, 800 x 1600 as shown.
    const auto phonePhoto = [&](int orientation) {
        QImage sensor(1600, 800, QImage::Format_RGB32);
        sensor.fill(red);
        return turnedJpeg(sensor, orientation);
    };
    const struct Kind {
        const char* name;
        QByteArray bytes;
        QColor colour;
        const char* suffix = "png";
        bool portrait = false; // drawn twice as tall as wide
    } kinds[] = {
        {"RGB, 8 bits", png({8, 2, rgb}), red},
        {"palette, 1 bit", png({1, 3, QByteArray(1, 0), rgb}), red},
        {"palette, 2 bits", png({2, 3, QByteArray(1, 2), palette(2)}), red},
        {"palette, 4 bits", png({4, 3, QByteArray(1, 9), palette(9)}), red},
        {"palette, 8 bits, with transparency", png({8, 3, QByteArray(1, char(200)), palette(200), QByteArray(201, char(255))}), red},
        {"palette, 1 bit, interlaced", png({1, 3, QByteArray(1, 0), rgb, {}, true}), red},
        {"grey, 2 bits", png({2, 0, QByteArray(1, 1)}), QColor(0x55, 0x55, 0x55)},
        {"grey, 8 bits", png({8, 0, QByteArray(1, 0x60)}), grey},
        {"grey, 16 bits", png({16, 0, QByteArray("\x60\x60", 2)}), grey},
        {"grey with alpha, 8 bits", png({8, 4, QByteArray("\x60\xff", 2)}), grey},
        {"grey with alpha, 16 bits, interlaced", png({16, 4, QByteArray("\x60\x60\xff\xff", 4), {}, {}, true}), grey},
        {"RGB, 16 bits", png({16, 2, QByteArray("\xc8\xc8\x28\x28\x1e\x1e", 6)}), red},
        {"RGBA, 8 bits, interlaced", png({8, 6, rgb + char(255), {}, {}, true}), red},
        {"RGBA, 16 bits", png({16, 6, QByteArray("\xc8\xc8\x28\x28\x1e\x1e\xff\xff", 8)}), red},
        {"JPEG", jpeg(QImage::Format_RGB32, red), red, "jpg"},
        {"grey JPEG", jpeg(QImage::Format_Grayscale8, grey), grey, "jpg"},
        {"CMYK JPEG", fileContent(ORVALIS_TEST_DATA "/BackOffice/Fixtures/CMYK.jpg"), red, "jpg"},
        {"JPEG turned a quarter clockwise", phonePhoto(6), red, "jpg", true},
        {"JPEG turned a quarter anticlockwise", phonePhoto(8), red, "jpg", true},
    };
    const auto same = [](const QColor& drawn, const QColor& colour) {
        return qAbs(drawn.red() - colour.red()) <= 6 && qAbs(drawn.green() - colour.green()) <= 6
            && qAbs(drawn.blue() - colour.blue()) <= 6;
    };
    const auto near = [&](const QImage& picture, QPoint at, const QColor& colour) {
        const QColor drawn = picture.pixelColor(at);
        return same(drawn, colour) ? testing::AssertionSuccess()
                                   : testing::AssertionFailure() << drawn.name().toStdString() << " at " << at.x() << "," << at.y();
    };
    // The colour's runs across and down through at, where a title's band may
    // end the picture early: a portrait picture is drawn taller than wide.
    const auto taller = [&](const QImage& picture, QPoint at, const QColor& colour) {
        const auto run = [&](QPoint step) {
            int length = 0;
            for (QPoint p = at + step; picture.rect().contains(p) && same(picture.pixelColor(p), colour); p += step)
                ++length;
            return length;
        };
        const int wide = run({-1, 0}) + 1 + run({1, 0});
        const int tall = run({0, -1}) + 1 + run({0, 1});
        return tall * 10 > wide * 13 ? testing::AssertionSuccess() : testing::AssertionFailure() << wide << " x " << tall;
    };
    int number = 0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QString path = dir.filePath(QString("kind%1.%2").arg(++number).arg(kind.suffix));
        writeFile(path, kind.bytes);
        ASSERT_FALSE(QImage(path).isNull());
        productForm()->oImage()->performDragOperation({path});
        ASSERT_TRUE(products()->product()->imageName());

        const QImage well = Image::fromWidget(productForm()->oImage()).pixels();
        EXPECT_TRUE(near(well, QPoint(well.width() / 2, well.height() / 2), kind.colour)) << "well";
        if (kind.portrait)
            EXPECT_TRUE(taller(well, QPoint(well.width() / 2, well.height() / 2), kind.colour)) << "well";
        // The Store tab's row: an 80 x 80 thumbnail at x 8, centred (40 x 80 upright).
        const QImage row = Image::fromWidget(products()->cellView(products()->selectedRow())).pixels();
        const QPoint inRow(kind.portrait ? 28 : 48, row.height() / 2);
        EXPECT_TRUE(near(row, inRow, kind.colour)) << "row";
        if (kind.portrait)
            EXPECT_TRUE(taller(row, inRow, kind.colour)) << "row";
        // The preview's product grid and list.
        shop->genericRecordGrid()->refresh();
        const iOSView* gridPage = window->oneProject()->viewWithUUID(shop->genericRecordGrid()->pageMain());
        auto* grid = gridPage ? dynamic_cast<iOSGridGenericView*>(gridPage->viewWithIdentifier("GridView")) : nullptr;
        ASSERT_TRUE(grid && grid->gridView()->numberOfTiles() == 1);
        const QImage tile = Image::fromWidget(grid->gridView()->tileAt(0)).pixels();
        EXPECT_TRUE(near(tile, QPoint(tile.width() / 2, tile.height() / 3), kind.colour)) << "grid";
        if (kind.portrait)
            EXPECT_TRUE(taller(tile, QPoint(tile.width() / 2, tile.height() / 3), kind.colour)) << "grid";
        shop->genericRecordList()->refresh();
        const iOSView* listPage = window->oneProject()->viewWithUUID(shop->genericRecordList()->pageMain());
        auto* list = listPage ? dynamic_cast<iOSListGeneric*>(listPage->viewWithIdentifier("ListGeneric")) : nullptr;
        ASSERT_TRUE(list && list->numberOfLines() == 1);
        const QImage line = Image::fromWidget(list->cellAtIndex(0)->view()).pixels();
        EXPECT_TRUE(near(line, QPoint(line.width() / 2, line.height() / 3), kind.colour)) << "list";
        if (kind.portrait)
            EXPECT_TRUE(taller(line, QPoint(line.width() / 2, line.height() / 3), kind.colour)) << "list";
        if (number == 2) {
            storeEditorSnapshot(editor()->storeView(), "StoreTabPaletteRow.png");
            saveSnapshot(tile, "PreviewGridPaletteTile.png");
            saveSnapshot(line, "PreviewListPaletteRow.png");
        }
    }
}

// The preview's shop pages show the shop as the Store tab leaves it: a
// product added and named there is a row of the Shop module's products page
// when the user comes back, without choosing the module again.
TEST_F(StoreEditorTest, TheShopPagesOfThePreviewFollowTheStoreTab)
{
    copyApplicationResources(resources);
    openLocalShop();
    CustomTabIconView* tabs = window->appDesignController()->customTabView();
    tabs->setSelectedTab(0);
    auto shop = std::dynamic_pointer_cast<ModuleStore>(manager()->moduleWithUUID("UUID-ModuleStore_1"));
    ASSERT_TRUE(shop);
    ModuleListController::sharedController().selectModule(shop.get());
    DisplayController* preview = window->appDesignController()->displayController();
    auto screen = [&] {
        const QImage whole = Image::fromWidget(preview->displayDeviceView()).pixels().convertToFormat(QImage::Format_RGB32);
        return whole.copy(QRect(QPoint(20, 85), preview->deviceSize().toSize()));
    };
    const QImage before = screen();
    ASSERT_FALSE(LocalStore::sharedManager().storeHasCategory());
    ASSERT_EQ(shop->pageAtIndex(0), shop->genericRecordList()->pageMain()) << "a shop without categories opens on its products";
    const iOSView* page = window->oneProject()->viewWithUUID(shop->pageAtIndex(0));
    ASSERT_TRUE(page);
    auto* list = dynamic_cast<iOSListGeneric*>(page->viewWithIdentifier("ListGeneric"));
    ASSERT_TRUE(list);

    tabs->setSelectedTab(3);
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    editor()->iconNewRecord();
    QLineEdit* name = productForm()->oTitle();
    name->selectAll();
    QTest::keyClicks(name, "Green tea");
    QTest::keyClick(name, Qt::Key_Return);
    QTest::keyClicks(productForm()->oPrice(), "4.50");
    QTest::keyClick(productForm()->oPrice(), Qt::Key_Return);
    tabs->setSelectedTab(0);

    ASSERT_EQ(list->numberOfLines(), 1);
    EXPECT_EQ(list->cellAtIndex(0)->contentItem().value(DataManagerItemTitle), "Green tea");
    const QImage after = screen();
    if (const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR"); !folder.isEmpty())
        after.save(QDir(QString::fromLocal8Bit(folder)).filePath("ShopPreviewAfterStoreTab.png"));
    // The row is drawn in the device, under the bar.
    int changed = 0;
    for (int y = 64; y < 64 + 176 && y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changed += after.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(changed, 300);
}

TEST_F(StoreEditorTest, CategoryFormPicturesAndLayoutSection)
{
    openLocalShop();
    newCategory("Bakery");
    const StoreCategoryPtr category = categoryForm()->category();
    ASSERT_TRUE(category);
    EXPECT_EQ(category->imagePath(), window->oneProject()->storeImagesPath());
    const QString path = picture("bread.png", Qt::yellow);
    categoryForm()->widgetDropZoneImage(categoryForm()->oWidgetDropImage(), path);
    categoryForm()->widgetDropZoneImage(categoryForm()->oWidgetDropImage(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(category->imageName(), DataExtensions::md5String(file.readAll()));
    EXPECT_EQ(QDir(window->oneProject()->storeImagesPath()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(savedCategories().value(*category->objectId())->imageName(), category->imageName()) << "written at once";
    categoryForm()->displayCategory(nullptr);
    EXPECT_TRUE(categoryForm()->oCategoryTitle()->text().isEmpty());
    EXPECT_FALSE(categoryForm()->modified());

    // The layout section shows only for a chosen layout and edits the given settings.
    EXPECT_TRUE(categoryForm()->oLayoutView()->isHidden());
    categoryForm()->oLayoutPopUp()->setCurrentIndex(1);
    EXPECT_FALSE(categoryForm()->oLayoutView()->isHidden());
    auto settings = std::make_shared<QVariantMap>(QVariantMap{{"CellOverlayWhite", qint64(30)}});
    categoryForm()->setLayout(settings);
    EXPECT_EQ(categoryForm()->oCellOverlayWhiteLabel()->text(), "30");
    categoryForm()->oCellOverlayWhiteSlider()->setValue(55);
    EXPECT_EQ(settings->value("CellOverlayWhite").toInt(), 55);
    EXPECT_EQ(categoryForm()->oCellOverlayWhiteLabel()->text(), "55");
    categoryForm()->setLayout(nullptr);
    categoryForm()->oLayoutPopUp()->setCurrentIndex(0);
}

TEST(StoreLocalProducts, FiltersAndOrders)
{
    auto product = [](const char* name, std::optional<QString> category, int index, int inCategory) {
        auto p = std::make_shared<StoreProduct>();
        p->setName(QString(name));
        p->setCategoryId(std::move(category));
        p->setIndex(index);
        p->setIndexInCategory(inCategory);
        return p;
    };
    const QList<StoreProductPtr> all{product("a", "C1", 2, 1), product("b", std::nullopt, 1, 0),
                                     product("c", "C1", 1, 0), product("d", std::nullopt, 0, 0)};
    auto category = [](const char* id) {
        auto c = std::make_shared<StoreCategory>();
        c->setObjectId(QString(id));
        return c;
    };
    struct Case {
        StoreCategoryPtr filter;
        QString names;
    };
    const Case cases[] = {
        {nullptr, "dbca"},               // by index, equal ones in the given order
        {category("FFFFFF"), "bd"},      // no category, by place in it (stable)
        {category("C1"), "ca"},          // one category, by place in it
        {category("C2"), ""},
    };
    for (const Case& c : cases) {
        QString names;
        for (const StoreProductPtr& p : StoreLocalProductController::filteredRecords(all, c.filter))
            names += *p->name();
        EXPECT_EQ(names, c.names);
    }
}

TEST(StoreCollectionCell, DrawsTextsPictureAndSelection)
{
    auto category = std::make_shared<StoreCategory>();
    category->setName("Drinks");
    category->setSubTitle("Cold ones");
    StoreCollectionRowView row(QRectF(0, 0, 400, 100));
    auto* cell = new StoreCollectionCellView(QRectF(0, 0, 400, 100), &row);
    cell->setRecord(category);
    // A wide picture: fitted to 100 x 50, drawn at x 8, centred at y 25.
    cell->setItemImage(Image(solidPicture(QSize(200, 100), Qt::red)));
    for (const bool selected : {false, true}) {
        row.setSelected(selected);
        cell->setSelected(selected);
        const QImage pixels = Image::fromWidget(&row).pixels();
        storeEditorSnapshot(&row, selected ? "StoreRowSelected.png" : "StoreRow.png");
        const QColor background = selected ? QColor(0, 0, 240) : QColor(240, 240, 240);
        EXPECT_EQ(pixels.pixelColor(5, 50), background);
        EXPECT_EQ(pixels.pixelColor(8 + 50, 50), QColor(Qt::red));
        EXPECT_EQ(pixels.pixelColor(8 + 50, 24), background);
        EXPECT_EQ(pixels.pixelColor(8 + 50, 26), QColor(Qt::red));
        EXPECT_EQ(pixels.pixelColor(8 + 50, 76), background);
        EXPECT_EQ(pixels.pixelColor(109, 50), background);
        // The texts start at x 130, the name from y 20, the subtitle from y 50.
        const QColor text = selected ? QColor(255, 255, 255) : QColor(100, 100, 100);
        auto inkIn = [&](const QRect& area) {
            int ink = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    ink += pixels.pixelColor(x, y) == text;
            return ink;
        };
        EXPECT_GT(inkIn(QRect(130, 20, 120, 28)), 10);
        EXPECT_GT(inkIn(QRect(130, 50, 120, 28)), 10);
        EXPECT_EQ(inkIn(QRect(110, 0, 19, 100)), 0);
        EXPECT_EQ(inkIn(QRect(130, 0, 200, 18)), 0);
    }
    // No subtitle: the second line stays empty.
    category->setSubTitle(std::nullopt);
    row.setSelected(false);
    cell->setSelected(false);
    const QImage pixels = Image::fromWidget(&row).pixels();
    for (int y = 52; y < 78; ++y)
        for (int x = 130; x < 300; ++x)
            ASSERT_EQ(pixels.pixelColor(x, y), QColor(240, 240, 240)) << x << "," << y;
}

} // namespace
