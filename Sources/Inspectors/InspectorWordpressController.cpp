/*
 * Builds the WordPress module page: a source pop-up with items tagged 1 to 3, and under it a
 * content area holding two hidden panels, one for a site and one for a single post. setItem
 * selects the module's source tag, and setSource swaps in the matching panel, filling its fields
 * from the module and resizing the body to fit. Each field and pop-up action writes straight into
 * the module and restarts its fetching. The category pop-up is refilled from the module's
 * wpCategories by setSource, by account edits and by each "WPCategoriesReceived" notification.
 */
#include "Inspectors/InspectorWordpressController.h"

#include "Design/AppDesignController.h"
#include "Extensions/StringExtensions.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleWordpress.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Platform/View.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Height of the source row above the panels; the body is only this tall when no panel shows.
constexpr int kContentTop = 70;
// Height both panels share: rows at 0, 54, 108 and 162, with the site panel's category pop-up at
// 184 ending at 184 + 26 = 210.
constexpr int kPanelHeight = 220;

// The same as namedField, but the typed characters are masked.
QLineEdit* passwordField(const char* caption, int y, View* panel, const QString& name)
{
    QLineEdit* field = InspectorLayout::field(Localized(caption), y, panel);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

QLineEdit* namedField(const char* caption, int y, View* panel, const QString& name)
{
    QLineEdit* field = InspectorLayout::field(Localized(caption), y, panel);
    field->setObjectName(name);
    return field;
}

// Panels start hidden and follow the parent's width; showPanel decides which one appears.
View* panel(View* parent, const QString& name)
{
    auto* view = new View(QRectF(0, 0, parent->width(), kPanelHeight), parent);
    view->setObjectName(name);
    view->setAutoresizingMask(View::WidthSizable);
    view->hide();
    return view;
}

}

InspectorWordpressController::InspectorWordpressController()
{
    m_view = InspectorLayout::body(kContentTop);
    m_view->setObjectName(QStringLiteral("InspectorWordPress"));
    InspectorLayout::label(Localized("INSPECTOR_WORDPRESS_SOURCE"), QRect(16, 10, 228, 20), m_view);
    m_oSourcePopup = InspectorLayout::popup(QRect(16, 32, 228, 26), m_view, QStringLiteral("Source"));
    // The item data is the source tag that setItem selects by and changeSource reads back.
    m_oSourcePopup->addItem(Localized("INSPECTOR_WORDPRESS_SOURCE_NONE"), 1);
    m_oSourcePopup->addItem(Localized("INSPECTOR_WORDPRESS_SOURCE_SITE"), 2);
    m_oSourcePopup->addItem(Localized("INSPECTOR_WORDPRESS_SOURCE_POST"), 3);
    connect(m_oSourcePopup, &QComboBox::activated, this, [this] { changeSource(); });

    // The content area sits right under the source row, at y 70.
    m_oContentView = new View(QRectF(0, kContentTop, m_view->width(), kPanelHeight), m_view);
    m_oContentView->setObjectName(QStringLiteral("Content"));
    m_oContentView->setAutoresizingMask(View::WidthSizable);

    m_oWordpressView = panel(m_oContentView, QStringLiteral("WordpressSite"));
    m_oWordpressURL = namedField("INSPECTOR_WORDPRESS_URL", 0, m_oWordpressView, QStringLiteral("WordpressURL"));
    m_oWordpressLogin = namedField("INSPECTOR_WORDPRESS_LOGIN", 54, m_oWordpressView, QStringLiteral("WordpressLogin"));
    m_oWordpressPassword = passwordField("INSPECTOR_WORDPRESS_PASSWORD", 108, m_oWordpressView,
                                         QStringLiteral("WordpressPassword"));
    // Any of the three fields stores the whole account, so editing one also saves the other two as
    // they are shown.
    for (QLineEdit* field : {m_oWordpressURL, m_oWordpressLogin, m_oWordpressPassword})
        InspectorLayout::onTextAction(field, [this] { changeWordpressURL(); });
    InspectorLayout::label(Localized("INSPECTOR_WORDPRESS_CATEGORY"), QRect(16, 162, 228, 20), m_oWordpressView);
    m_oWordpressCategories = InspectorLayout::popup(QRect(16, 184, 228, 26), m_oWordpressView,
                                                    QStringLiteral("WordpressCategories"));
    // The category items carry ids, which changeWordpressCategory turns into the module's category
    // id, name and feed address.
    connect(m_oWordpressCategories, &QComboBox::activated, this, [this] { changeWordpressCategory(); });

    m_oWordpressPostView = panel(m_oContentView, QStringLiteral("WordpressPost"));
    m_oWordpressPostURL = namedField("INSPECTOR_WORDPRESS_URL", 0, m_oWordpressPostView, QStringLiteral("WordpressPostURL"));
    m_oWordpressPostLogin = namedField("INSPECTOR_WORDPRESS_LOGIN", 54, m_oWordpressPostView,
                                       QStringLiteral("WordpressPostLogin"));
    m_oWordpressPostPassword = passwordField("INSPECTOR_WORDPRESS_PASSWORD", 108, m_oWordpressPostView,
                                             QStringLiteral("WordpressPostPassword"));
    for (QLineEdit* field : {m_oWordpressPostURL, m_oWordpressPostLogin, m_oWordpressPostPassword})
        InspectorLayout::onTextAction(field, [this] { changeWordpressPostAccount(); });
    m_oWordpressPostPostID = namedField("INSPECTOR_WORDPRESS_POST_ID", 162, m_oWordpressPostView,
                                        QStringLiteral("WordpressPostID"));
    // The post id has its own action and does not store the account.
    InspectorLayout::onTextAction(m_oWordpressPostPostID, [this] { changeWordpressPostID(); });

    // Registered for posts from any sender; wpCategoriesReceived refills from the edited module's
    // list.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("WPCategoriesReceived"),
                                                    [this](QObject*, const QVariantMap&) { wpCategoriesReceived(); });
    InspectorLayout::shared<InspectorWordpressController>() = this;
}

InspectorWordpressController::~InspectorWordpressController()
{
    delete m_view;
}

InspectorWordpressController* InspectorWordpressController::sharedController()
{
    return InspectorLayout::sharedController<InspectorWordpressController>();
}

QWidget* InspectorWordpressController::view() const
{
    return m_view;
}

QWidget* InspectorWordpressController::contentView() const
{
    return m_contentView;
}

ModuleWordpress* InspectorWordpressController::currentItem() const
{
    return m_currentItem;
}

void InspectorWordpressController::setItem(OneModule* module)
{
    m_currentItem = dynamic_cast<ModuleWordpress*>(module);
    // With no WordPress module, or with a module whose source is 0, source 1 is shown.
    qint32 source = m_currentItem ? m_currentItem->source() : 0;
    if (source == 0)
        source = 1;
    // selectTag matches the tag against each item's data.
    InspectorLayout::selectTag(m_oSourcePopup, source);
    setSource(source);
}

void InspectorWordpressController::showPanel(View* panel)
{
    // m_contentView tracks the panel shown (null for none), so the old panel is hidden before the
    // new one appears.
    if (m_contentView)
        m_contentView->hide();
    m_contentView = panel;
    if (panel)
        panel->show();
    // The body is as tall as the panel it shows.
    m_view->setFrameSize(QSizeF(m_view->width(), kContentTop + (panel ? kPanelHeight : 0)));
}

void InspectorWordpressController::setSource(qint32 source)
{
    // Each call starts from no panel. Source 1, or no module, returns here with only the source
    // row showing.
    showPanel(nullptr);
    ModuleWordpress* module = m_currentItem;
    if (!module || (source != 2 && source != 3))
        return;
    // The account and category id are read before the source is set and the data manager
    // restarted; these values then fill the panel.
    const QString url = module->wordpressURL();
    const QString login = module->wordpressLogin();
    const QString password = module->wordpressPassword();
    const qint32 categoryID = module->wordpressCategoryID();
    // Only tags 2 and 3 reach the module; tag 1 never changes the stored source.
    module->setSource(source);
    module->restartDataManager();
    if (source == 2) {
        m_oWordpressURL->setText(url);
        m_oWordpressLogin->setText(login);
        m_oWordpressPassword->setText(password);
        // The refill leaves nothing selected, so the module's category is then selected again by
        // its id.
        fillWordpressCategories();
        InspectorLayout::selectTag(m_oWordpressCategories, categoryID);
        showPanel(m_oWordpressView);
    } else {
        m_oWordpressPostURL->setText(url);
        m_oWordpressPostLogin->setText(login);
        m_oWordpressPostPassword->setText(password);
        // The post id is shown as a decimal number.
        m_oWordpressPostPostID->setText(QString::number(module->wpPostID()));
        showPanel(m_oWordpressPostView);
    }
}

void InspectorWordpressController::changeSource()
{
    // currentData is the tag added with the item: 1, 2 or 3.
    setSource(m_oSourcePopup->currentData().toInt());
    // The workspace, when there is one, redraws so the change of source shows there too.
    if (AppDesignController* workspace = AppDesignController::shareController())
        workspace->refreshDisplayNewFeature();
}

// Writes the three fields into the module, restarts it and refills the categories. Both panels use
// this, so the two panels share one account.
void InspectorWordpressController::storeAccount(QLineEdit* url, QLineEdit* login, QLineEdit* password)
{
    ModuleWordpress* module = m_currentItem;
    if (!module)
        return;
    module->setWordpressURL(InspectorLayout::typedText(url));
    module->setWordpressLogin(InspectorLayout::typedText(login));
    module->setWordpressPassword(InspectorLayout::typedText(password));
    module->restartDataManager();
    // The refill clears the selection until setSource or a later notification selects the category
    // again.
    fillWordpressCategories();
}

void InspectorWordpressController::changeWordpressURL()
{
    storeAccount(m_oWordpressURL, m_oWordpressLogin, m_oWordpressPassword);
}

void InspectorWordpressController::changeWordpressPostAccount()
{
    // The post panel's account is stored as the site panel's is: edits there
    // would otherwise be lost.
    storeAccount(m_oWordpressPostURL, m_oWordpressPostLogin, m_oWordpressPostPassword);
}

void InspectorWordpressController::changeWordpressCategory()
{
    ModuleWordpress* module = m_currentItem;
    // An index of -1 means nothing is chosen, as right after fillWordpressCategories.
    if (!module || m_oWordpressCategories->currentIndex() < 0)
        return;
    const qint32 categoryID = m_oWordpressCategories->currentData().toInt();
    // The feed address is looked up by id among the module's categories before the id and name are
    // stored.
    module->setWordpressCategoryURL(categoryURL(categoryID));
    module->setWordpressCategoryID(categoryID);
    module->setWordpressCategoryName(m_oWordpressCategories->currentText());
    module->restartDataManager();
}

void InspectorWordpressController::changeWordpressPostID()
{
    ModuleWordpress* module = m_currentItem;
    if (!module)
        return;
    // The id stored is the integer leadingInteger reads from the field's text.
    module->setWpPostID(StringExtensions::leadingInteger(m_oWordpressPostPostID->text()));
    module->restartPostID();
}

void InspectorWordpressController::wpCategoriesReceived()
{
    // The category is read before the refill clears the selection, then reselected by id; -1
    // selects nothing when there is no module.
    const qint32 categoryID = m_currentItem ? m_currentItem->wordpressCategoryID() : -1;
    fillWordpressCategories();
    InspectorLayout::selectTag(m_oWordpressCategories, categoryID);
}

void InspectorWordpressController::fillWordpressCategories()
{
    m_oWordpressCategories->clear();
    if (!m_currentItem)
        return;
    // A module whose categories are not known yet gives an empty list.
    for (const QVariant& entry : m_currentItem->wpCategories().value_or(QVariantList())) {
        const QVariantMap category = entry.toMap();
        m_oWordpressCategories->addItem(category.value(QStringLiteral("categoryName")).toString(),
                                        WordpressModule::categoryIDOf(category).value_or(0));
    }
    // The pop-up is left without a selection; callers that want the module's category select it by
    // tag afterwards.
    m_oWordpressCategories->setCurrentIndex(-1);
}

QString InspectorWordpressController::categoryURL(qint32 categoryID) const
{
    if (!m_currentItem)
        return {};
    // The address is the "rssUrl" entry of the category categoryWithID gives for that id.
    return m_currentItem->categoryWithID(categoryID).value(QStringLiteral("rssUrl")).toString();
}
