/*
 * Tests the two WordPress inspectors against module subclasses that count data-manager starts and
 * restarts. The source popup chooses between the site panel and the post panel. The category
 * popups are filled from the module's category list and rebuilt when a WPCategoriesReceived
 * notification is posted. Text fields write site, account and post settings back into the module.
 * The shared category list uses the ids 3, the string "7" and 7, so id matching is checked across
 * types and duplicates.
 */
#include "Inspectors/InspectorWordpressCategoryController.h"
#include "Inspectors/InspectorWordpressController.h"
#include "Modules/ModuleWordpress.h"
#include "Modules/ModuleWordpressCategory.h"
#include "Platform/NotificationCenter.h"
#include "Platform/View.h"
#include "support/FieldTyping.h"
#include "support/Snapshot.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class CountingWordpress : public ModuleWordpress {
public:
    int restarts = 0;
    int starts = 0;
    void restartDataManager() override { ++restarts; }
    void startDataManager() override { ++starts; }
};

class CountingWordpressCategory : public ModuleWordpressCategory {
public:
    int restarts = 0;
    void restartDataManager() override { ++restarts; }
};

// The second and third entries share id 7, once as a string and once as an integer; lookups by id
// are expected to find the second, the first match.
QVariantList categories()
{
    return {QVariantMap{{"categoryId", 3}, {"categoryName", "News"}, {"rssUrl", "https://site.example/news/feed"}},
            QVariantMap{{"categoryId", "7"}, {"categoryName", "Events"}, {"rssUrl", "https://site.example/events/feed"}},
            QVariantMap{{"categoryId", 7}, {"categoryName", "Events again"}, {"rssUrl", "https://site.example/other"}}};
}

// Item texts in popup order, so whole lists can be compared.
QStringList titles(QComboBox* popup)
{
    QStringList list;
    for (int i = 0; i < popup->count(); ++i)
        list << popup->itemText(i);
    return list;
}

TEST(WordpressInspector, TheSourceChoosesThePanelAndRestarts)
{
    InspectorWordpressController inspector;
    struct Row {
        qint32 source;
        qint32 categoryID;
        int tagShown;
        QWidget* panel;
        int restarts;
        QString category; // selected, empty for none
    };
    // Sources 0 and 1 show tag 1 with no panel and no restart. Source 2 shows the site panel and
    // source 3 the post panel, and both restart once on setItem.
    const Row rows[] = {
        {0, -1, 1, nullptr, 0, ""},
        {1, -1, 1, nullptr, 0, ""},
        {2, 7, 2, inspector.wordpressView(), 1, "Events"},
        {2, -1, 2, inspector.wordpressView(), 1, ""},
        {3, -1, 3, inspector.wordpressPostView(), 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        // A new module for each row, so each restart count starts at zero.
        CountingWordpress module;
        module.setSource(row.source);
        module.setWordpressURL("https://site.example");
        module.setWordpressLogin("editor");
        module.setWordpressPassword("s3cret");
        module.setWordpressCategoryID(row.categoryID);
        module.setWpCategories(categories());
        module.setWpPostID(12);
        inspector.setItem(&module);
        EXPECT_EQ(inspector.sourcePopup()->currentData().toInt(), row.tagShown);
        EXPECT_EQ(inspector.contentView(), row.panel);
        EXPECT_EQ(module.restarts, row.restarts);
        EXPECT_EQ(module.source(), row.source);
        if (row.source == 2) {
            EXPECT_EQ(titles(inspector.wordpressCategories()), QStringList({"News", "Events", "Events again"}));
            // Category id 7 selects "Events", the first entry with that id, and -1 selects
            // nothing.
            EXPECT_EQ(inspector.wordpressCategories()->currentText(), row.category);
            EXPECT_EQ(inspector.wordpressPassword()->echoMode(), QLineEdit::Password);
            saveSnapshot(inspector.view(), "inspector-wordpress-site.png");
        }
        if (row.source == 3) {
            // The post panel shows the same URL and password as the site settings, and post id 12
            // as text.
            EXPECT_EQ(inspector.wordpressPostURL()->text(), "https://site.example");
            EXPECT_EQ(inspector.wordpressPostPassword()->text(), "s3cret");
            EXPECT_EQ(inspector.wordpressPostPostID()->text(), "12");
        }
    }
}

TEST(WordpressInspector, SiteCategoryAndPostEditsGoIntoTheModule)
{
    CountingWordpress module;
    module.setSource(2);
    module.setWordpressCategoryID(7);
    module.setWpCategories(categories());
    InspectorWordpressController inspector;
    inspector.setItem(&module);

    // A category: its feed of the first entry of that id, its id and name.
    QComboBox* popup = inspector.wordpressCategories();
    popup->setCurrentIndex(0);
    // Activating item 0 writes its id, name and feed URL into the module.
    Q_EMIT popup->activated(0);
    EXPECT_EQ(module.wordpressCategoryID(), 3);
    EXPECT_EQ(module.wordpressCategoryName(), "News");
    EXPECT_EQ(module.wordpressCategoryURL(), "https://site.example/news/feed");
    // categoryURL(7) returns the feed of the string-id entry, the first with id 7; an unknown id
    // gives a null string.
    EXPECT_EQ(inspector.categoryURL(7), "https://site.example/events/feed");
    EXPECT_EQ(inspector.categoryURL(99), QString());

    // A new address: stored as typed, the old list at once, the new one when it comes.
    const int restarts = module.restarts;
    // The id is set back to 7 so the category list received below can reselect it.
    module.setWordpressCategoryID(7);
    typeAndReturn(inspector.wordpressURL(), " https://other.example ");
    EXPECT_EQ(module.wordpressURL(), " https://other.example ");
    // The address is stored with its spaces and restarts the data manager once; the popup keeps
    // the old three categories until new ones arrive.
    EXPECT_EQ(module.restarts, restarts + 1);
    EXPECT_EQ(popup->count(), 3);
    module.setWpCategories(QVariantList{QVariantMap{{"categoryId", 7}, {"categoryName", "Agenda"}}});
    // After the notification the popup holds only the new list and reselects id 7.
    NotificationCenter::defaultCenter().post("WPCategoriesReceived", &module);
    EXPECT_EQ(titles(popup), QStringList({"Agenda"}));
    EXPECT_EQ(popup->currentText(), "Agenda") << "the module's category chosen again";
    module.setWpCategories(QVariantList());
    // Posting with no sender also rebuilds the popup, here to empty.
    NotificationCenter::defaultCenter().post("WPCategoriesReceived");
    EXPECT_EQ(popup->count(), 0);

    // The post panel: its account is read back too; the id by its leading integer.
    module.setSource(3);
    inspector.setItem(&module);
    typeAndReturn(inspector.wordpressPostLogin(), "author");
    EXPECT_EQ(module.wordpressLogin(), "author");
    // Editing the login in the post panel leaves the site address untouched.
    EXPECT_EQ(module.wordpressURL(), " https://other.example ");
    // The post id is the leading integer: "42abc" gives 42, "abc" gives 0, and "  -5" gives -5
    // despite its spaces; each commit starts the data manager once.
    for (const auto& [typed, id] : {std::pair{"42abc", 42}, std::pair{"abc", 0}, std::pair{"  -5", -5}}) {
        const int starts = module.starts;
        typeAndReturn(inspector.wordpressPostPostID(), typed);
        EXPECT_EQ(module.wpPostID(), id) << typed;
        EXPECT_EQ(module.starts, starts + 1);
    }

    // Choosing source 3 after 2 shows the post panel with the same account.
    module.setSource(2);
    inspector.setItem(&module);
    inspector.sourcePopup()->setCurrentIndex(inspector.sourcePopup()->findData(3));
    // changeSource is called directly after the popup is set, with no activated signal.
    inspector.changeSource();
    EXPECT_EQ(module.source(), 3);
    EXPECT_EQ(inspector.contentView(), inspector.wordpressPostView());
    // The login typed earlier in the post panel is shown again.
    EXPECT_EQ(inspector.wordpressPostLogin()->text(), "author");
}

TEST(WordpressCategoryInspector, ChoosesACategoryByName)
{
    CountingWordpressCategory module;
    module.setWpCategories(categories());
    module.setWordpressCategoryName("Events");
    InspectorWordpressCategoryController inspector;
    inspector.setItem(&module);
    QComboBox* popup = inspector.popupButton();
    EXPECT_EQ(titles(popup), QStringList({"News", "Events", "Events again"}));
    // The current item is chosen by matching the module's category name.
    EXPECT_EQ(popup->currentText(), "Events");
    popup->setCurrentIndex(2);
    Q_EMIT popup->activated(2);
    EXPECT_EQ(module.wordpressCategoryName(), "Events again");
    // Choosing a category writes its name and restarts the data manager once.
    EXPECT_EQ(module.restarts, 1);

    module.setWordpressCategoryName("Gone");
    // The notification rebuilds the list from the module; no title is "Gone", so no item becomes
    // current.
    NotificationCenter::defaultCenter().post("WPCategoriesReceived");
    EXPECT_EQ(popup->count(), 3);
    EXPECT_EQ(popup->currentIndex(), -1) << "no title matches";
}

} // namespace
