/*
 * Unit tests of the source inspectors without the main window: the account and URL text fields,
 * the category pop-up and the Flickr inspector. Counting subclasses replace fetching and redrawing
 * with counters, so a test can tell whether a control restarts the data, refreshes the page, or
 * neither. Each test gives a module to an inspector, works a control the way a user would, and
 * checks the stored value and the counters.
 */
#include "Inspectors/InspectorFlickrController.h"
#include "Inspectors/InspectorSimpleAccountController.h"
#include "Inspectors/InspectorSimpleListController.h"
#include "Inspectors/InspectorSimpleListDelegate.h"
#include "Inspectors/InspectorSimpleURLController.h"
#include "Modules/Module500px.h"
#include "Modules/ModuleFlickr.h"
#include "Modules/ModuleNewsRSS.h"
#include "Modules/ModuleVimeo.h"
#include "Platform/NotificationCenter.h"
#include "support/FieldTyping.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Kinds that count their fetches instead of fetching.
class CountingVimeo : public ModuleVimeo {
public:
    int starts = 0;
    // Counts each start instead of fetching, so no network is used.
    void startDataManager() override { ++starts; }
};

class CountingNews : public ModuleNewsRSS {
public:
    int starts = 0;
    void startDataManager() override { ++starts; }
};

class CountingFlickr : public ModuleFlickr {
public:
    int restarts = 0;
    int refreshes = 0;
    // Restarts (new content) and refreshes (redraw only) are counted apart, so a test can tell
    // which one a control caused.
    void restartDataManager() override { ++restarts; }
    void refresh() override { ++refreshes; }
};

void leave(QLineEdit* field)
{
    // The FocusOut is sent directly, so the field behaves as if focus left it without a shown
    // window.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

void chooseIndex(QComboBox* popup, int index)
{
    popup->setCurrentIndex(index);
    Q_EMIT popup->activated(index);
}

TEST(SourceInspectors, TextFieldsStoreTheWholeTextAndFetchAgain)
{
    CountingVimeo vimeo;
    vimeo.setAccountName("first");
    // Reset after the setter, so the counts below start at zero whatever the setter did.
    vimeo.starts = 0;
    InspectorSimpleAccountController account;
    account.setModule(&vimeo);
    account.setItem();
    EXPECT_EQ(account.textField()->text(), "first");
    EXPECT_EQ(account.view()->objectName(), "InspectorSimpleAccount");

    CountingNews news;
    news.setURL("https://example.com/feed");
    news.starts = 0;
    InspectorSimpleURLController url;
    url.setModule(&news);
    url.setItem();
    EXPECT_EQ(url.textField()->text(), "https://example.com/feed");

    struct Row {
        InspectorSimpleTextController* inspector;
        std::function<QString()> stored;
        std::function<int()> fetches;
    };
    // Both text inspectors go through the same steps, each with its own getter and fetch counter.
    const Row rows[] = {
        {&account, [&] { return vimeo.accountName(); }, [&] { return vimeo.starts; }},
        {&url, [&] { return news.URL(); }, [&] { return news.starts; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.inspector->view()->objectName().toStdString());
        QLineEdit* field = row.inspector->textField();
        typeAndReturn(field, " @two words ");
        // The text is stored untrimmed, leading and trailing spaces included.
        EXPECT_EQ(row.stored(), " @two words ") << "stored as typed";
        EXPECT_EQ(row.fetches(), 1);

        QTest::keyClick(field, Qt::Key_Return);
        // Return fetches again even when the text is unchanged, but leaving an unedited field does
        // not.
        EXPECT_EQ(row.fetches(), 2) << "Return sends the action even for the same text";
        leave(field);
        EXPECT_EQ(row.fetches(), 2) << "leaving an unedited field sends nothing";

        typeAndReturn(field, "");
        EXPECT_EQ(row.stored(), "");
        // The fourth step types "x" after the emptied text and leaves without Return; the edit
        // alone makes leaving store and fetch.
        EXPECT_EQ(row.fetches(), 3) << "an emptied field is stored and fetched too";

        QTest::keyClicks(field, "x");
        leave(field);
        EXPECT_EQ(row.stored(), "x") << "leaving after an edit sends the action";
        EXPECT_EQ(row.fetches(), 4);
    }

    // The 500px module keeps its account under a name of its own.
    Module500px photos;
    photos.setFiveHundredspxAccountName("shots");
    account.setModule(&photos);
    account.setItem();
    // The same account inspector reads and writes the 500px module's own account name.
    EXPECT_EQ(account.textField()->text(), "shots");
    typeAndReturn(account.textField(), "more shots");
    EXPECT_EQ(photos.fiveHundredspxAccountName(), "more shots");

    // Another kind of module is not written to.
    account.setModule(&news);
    account.setItem();
    EXPECT_EQ(account.textField()->text(), "");
    typeAndReturn(account.textField(), "y");
    // The news module has no account, so the field shows empty text and typing leaves its URL at
    // the "x" from the loop.
    EXPECT_EQ(news.URL(), "x");
}

// A module whose categories the test sets, listening to the pop-up.
class CategoryModule : public OneModule, public InspectorSimpleListDelegate {
public:
    // The categories the pop-up is filled from, and the record of each choice the delegate is told
    // about.
    QVariantList list;
    QList<QPair<InspectorSimpleListController*, QString>> told;
    QVariantList categories() const override { return list; }
    void inspector(InspectorSimpleListController* sender, const QString& value) override { told.append({sender, value}); }
};

TEST(SourceInspectors, CategoryPopUpFollowsTheSiteAndTellsTheDelegate)
{
    InspectorSimpleListController inspector;
    QComboBox* popup = inspector.popupButton();
    NotificationCenter::defaultCenter().post("WPCategoriesReceived");
    // With no module set, the notification leaves the pop-up empty.
    EXPECT_EQ(popup->count(), 0) << "no module yet: nothing to list";

    CategoryModule module;
    // The ids are given as an int, a string and a double; each item stores its id as an integer:
    // 7, 12 and 3 for 3.9.
    module.list = {QVariantMap{{"categoryName", "News"}, {"categoryId", 7}},
                   QVariantMap{{"categoryName", "Sport"}, {"categoryId", "12"}},
                   QVariantMap{{"categoryName", "Odd"}, {"categoryId", 3.9}}};
    inspector.setDelegate(&module);
    inspector.setItem(&module);
    ASSERT_EQ(popup->count(), 3);
    const QList<QPair<QString, qint64>> expected{{"News", 7}, {"Sport", 12}, {"Odd", 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->itemText(i), expected[i].first);
        EXPECT_EQ(popup->itemData(i).toLongLong(), expected[i].second);
    }

    module.list = {QVariantMap{{"categoryName", "Culture"}, {"categoryId", 2}}};
    // Changing the module's list does not refill the pop-up; only the notification posted with the
    // module does.
    EXPECT_EQ(popup->count(), 3) << "refilled only when the categories arrive";
    NotificationCenter::defaultCenter().post("WPCategoriesReceived", &module);
    ASSERT_EQ(popup->count(), 1);
    EXPECT_EQ(popup->itemText(0), "Culture");

    chooseIndex(popup, 0);
    ASSERT_EQ(module.told.size(), 1);
    // The delegate is told which inspector sent the choice and the item's text.
    EXPECT_EQ(module.told[0].first, &inspector);
    EXPECT_EQ(module.told[0].second, "Culture");

    // A module with no categories and no ear for the choice.
    ModuleFlickr plain;
    inspector.setDelegate(&plain);
    inspector.setItem(&plain);
    EXPECT_EQ(popup->count(), 0);
    // A Flickr module gives no categories and is not taken as a delegate, so choosing index -1
    // tells no one.
    EXPECT_EQ(inspector.delegate(), nullptr);
    chooseIndex(popup, -1);
    EXPECT_EQ(module.told.size(), 1);
}

TEST(SourceInspectors, FlickrAccountFetchesAgainAndKindRedraws)
{
    CountingFlickr flickr;
    flickr.setFlickrAccountName("ann");
    flickr.setFlickrType(InspectorFlickrController::PhotoStream);
    InspectorFlickrController inspector;
    inspector.setItem(&flickr);
    EXPECT_EQ(inspector.accountField()->text(), "ann");
    // The account field and the kind pop-up show the module's values as soon as it is set.
    EXPECT_EQ(inspector.typePopup()->currentData().toLongLong(), InspectorFlickrController::PhotoStream);

    typeAndReturn(inspector.accountField(), "bob");
    EXPECT_EQ(flickr.flickrAccountName(), "bob");
    // A new account restarts the data once and does not refresh.
    EXPECT_EQ(flickr.restarts, 1);
    EXPECT_EQ(flickr.refreshes, 0);

    chooseIndex(inspector.typePopup(), 0);
    EXPECT_EQ(flickr.flickrType(), InspectorFlickrController::PhotoSets);
    // Item 0 of the kind pop-up is photo sets; choosing it refreshes once and does not restart the
    // data.
    EXPECT_EQ(flickr.refreshes, 1);
    EXPECT_EQ(flickr.restarts, 1) << "a new kind shows the same content";
}

} // namespace
