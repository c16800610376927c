/*
 * Drives the workspace's module list: a table with one row for each module from index 1 of the
 * template manager's list, followed by an add row, and a pane showing the property panel of the
 * selected row. Table row r shows module r + 1, so module 0 has no row and row 0 is the menu
 * module. The last row opens a sheet of catalogue tiles from which a new module is appended.
 * Modules are also deleted after a confirmation and reordered by drag and drop, with a pasteboard
 * carrying the starting row. After each change the rows are rebuilt and the template manager's
 * menus updated.
 */
#include "Inspectors/ModuleListController.h"

#include "App/ModuleListManager.h"
#include "App/OneCustomTheme.h"
#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Design/AppDesignController.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/DownloadsManager.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Inspectors/AppModulesCellView.h"
#include "Inspectors/AppModulesMoreCellView.h"
#include "Inspectors/AppModulesTableView.h"
#include "Inspectors/CustomModuleListSelector.h"
#include "Inspectors/ModuleMenuPropertiesController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/TemplateController.h"
#include "Platform/AppFolders.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PathComponent.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"

#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {
namespace modulelist {

// Pasteboard type and key of a dragged row: the data is a property list holding the table row
// where the drag began.
const QString kFeaturesCell = QStringLiteral("FeaturesCell");
const QString kStartingRow = QStringLiteral("StartingRow");
// Size of each row view, the module rows and the add row alike.
constexpr double kRowWidth = 200;
constexpr double kRowHeight = 48;

// The instance sharedController returns. The QPointer turns null when that instance is deleted, so
// a later call makes a new one.
QPointer<ModuleListController>& shared()
{
    static QPointer<ModuleListController> instance;
    return instance;
}

QWidget* mainWindow()
{
    // The sheet is parented to this window. When there is no workspace, the result is null and the
    // sheet keeps its parent.
    WorkspaceLink* window = WorkspaceLink::shared();
    return window ? window->window() : nullptr;
}

} // namespace modulelist
}

ModuleListController::ModuleListController()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("ModuleList"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The table asks this controller for its row views and reports selection, checkbox, delete and
    // drag events back to it.
    m_tableView = new AppModulesTableView(this, m_view);
    layout->addWidget(m_tableView);

    // The pane has no parent, so the destructor deletes it itself.
    m_containerView = new QWidget;
    m_containerView->setObjectName(QStringLiteral("ModuleListPane"));
    auto* pane = new QVBoxLayout(m_containerView);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setSpacing(0);

    // The menu panel is owned by the controller; its view is hosted in the pane when row 0 is
    // selected.
    m_menuPanel = std::make_unique<ModuleMenuPropertiesController>();
    // Registered as the shared instance before the sheet is built.
    modulelist::shared() = this;
    buildSheet();
}

ModuleListController::~ModuleListController()
{
    // The module property panel lives for the whole run: its view leaves the
    // pane emptied, so that it shows nothing of a project that is gone.
    QWidget* panelView = ModulePropertiesController::sharedController().view();
    // The shared panel is reset and detached only while it still sits in this pane, so a panel
    // that was moved elsewhere is left alone.
    if (m_containerView && m_containerView->isAncestorOf(panelView)) {
        ModulePropertiesController::sharedController().initDisplayProperties();
        panelView->hide();
        panelView->setParent(nullptr);
    }
    // The menu panel's view goes with the panel.
    if (m_menuPanel && m_menuPanel->view() && m_containerView && m_containerView->isAncestorOf(m_menuPanel->view()))
        m_menuPanel->view()->setParent(nullptr);
    m_menuPanel.reset();
    // The sheet may have been reparented to the main window; deleting it also removes it from
    // there.
    delete m_availableModulesWindow;
    delete m_containerView;
    delete m_view;
}

ModuleListController& ModuleListController::sharedController()
{
    if (!modulelist::shared())
        new ModuleListController; // kept for the run, as the one workspace's list is
    return *modulelist::shared();
}

QDialog* ModuleListController::availableModulesWindow() const
{
    return m_availableModulesWindow;
}

TemplateController* ModuleListController::templateController() const
{
    return m_templateController;
}

void ModuleListController::setTemplateController(TemplateController* controller)
{
    m_templateController = controller;
}

// --- The sheet

void ModuleListController::buildSheet()
{
    // The sheet is built once, here, and reused at each opening.
    m_availableModulesWindow = new QDialog;
    m_availableModulesWindow->setObjectName(QStringLiteral("AvailableModules"));
    m_availableModulesWindow->setWindowTitle(Localized(QStringLiteral("Add module")));
    auto* layout = new QVBoxLayout(m_availableModulesWindow);
    auto* caption = new QLabel(Localized(QStringLiteral("MODULE_LIST_CHOOSE")), m_availableModulesWindow);
    layout->addWidget(caption);

    m_allModulesScrollView = new QScrollArea(m_availableModulesWindow);
    m_allModulesScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_allModulesScrollView->setFrameShape(QFrame::StyledPanel);
    m_allModulesScrollView->setWidgetResizable(false);
    // Four tiles a row fit the visible width.
    const int scrollBar = m_allModulesScrollView->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // 760 is the tile picker's width; the scroll bar and both frame edges are added to it, and 560
    // is the minimum height.
    m_allModulesScrollView->setMinimumSize(760 + scrollBar + 2 * m_allModulesScrollView->frameWidth(), 560);
    layout->addWidget(m_allModulesScrollView, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(Localized(QStringLiteral("Cancel")), m_availableModulesWindow);
    cancel->setObjectName(QStringLiteral("Cancel"));
    m_addButton = new QPushButton(Localized(QStringLiteral("Add")), m_availableModulesWindow);
    m_addButton->setObjectName(QStringLiteral("Add"));
    m_addButton->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_addButton);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { buttonCancel(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { buttonAdd(); });
    // finished is emitted for done(1), done(0) and a dialog closed by the user, so
    // addModuleSheetDidEnd sees every ending with its code.
    connect(m_availableModulesWindow, &QDialog::finished, this, [this](int code) { addModuleSheetDidEnd(code); });

    // The tile picker; its tiles come at the first opening.
    m_allModulesSelector = new CustomModuleListSelector(QRectF(0, 0, 760, 0));
    m_allModulesSelector->setObjectName(QStringLiteral("AllModules"));
    m_allModulesScrollView->setWidget(m_allModulesSelector);
    // Nothing is added before a tile was chosen: the catalogue has no row -1.
    m_addButton->setEnabled(false);
    connect(m_allModulesSelector, &CustomModuleListSelector::selectionChanged, this,
            [this](int index) { m_addButton->setEnabled(index >= 0); });
    // Activating a tile adds it at once, just as the Add button does.
    connect(m_allModulesSelector, &CustomModuleListSelector::tileActivated, this, [this] { buttonAdd(); });
}

void ModuleListController::fillSheet()
{
    // Tiles are made only once; later openings reuse them, and the selection made before.
    if (!m_allModulesSelector->pageViews().isEmpty())
        return;
    // As tall as the rows of tiles need at this width.
    const QList<ModuleModel> rows = ModuleListManager::sharedManager().availableModules();
    const double width = 760;
    // (760 - 20) / 180 gives 4 tiles a row; with 9 modules, (9 + 4 - 1) / 4 = 3 rows need 20 + 3 *
    // 160 = 500.
    const qsizetype perRow = qMax<qsizetype>(1, qsizetype((width - 20) / 180));
    const double needed = 20 + double((rows.size() + perRow - 1) / perRow) * 160;
    // The other bound gives (9 / 3 + 1) * 140 = 560 for 9 modules, so the picker is 560 high in
    // that case.
    const double height = qMax(double((rows.size() / 3 + 1) * 140), needed);
    m_allModulesSelector->setFrame(QRectF(0, 0, width, height));
    m_allModulesSelector->setModules(rows);
}

void ModuleListController::addNewModule()
{
    QDialog* sheet = m_availableModulesWindow;
    // A sheet already showing is not opened again.
    if (!sheet || sheet->isVisible())
        return;
    fillSheet();
    // Reparented only when the main window changed; the flags keep it a sheet over that window.
    if (QWidget* window = modulelist::mainWindow(); window && sheet->parentWidget() != window)
        sheet->setParent(window, Qt::Sheet | Qt::Dialog);
    // A tile still selected from an earlier opening enables Add at once.
    m_addButton->setEnabled(m_allModulesSelector->selectedIndex() >= 0);
    sheet->setWindowModality(Qt::WindowModal);
    // open() returns at once; the answer arrives through finished and addModuleSheetDidEnd.
    sheet->open();
}

void ModuleListController::buttonAdd()
{
    // Code 1 means add and 0 means cancel; addModuleSheetDidEnd tells them apart.
    if (m_availableModulesWindow)
        m_availableModulesWindow->done(1);
}

void ModuleListController::buttonCancel()
{
    if (m_availableModulesWindow)
        m_availableModulesWindow->done(0);
}

QString ModuleListController::findModuleUUID(const QString& identifier) const
{
    // The manager set on this controller comes first, the workspace's second; with neither, no
    // UUID is seen as taken.
    const TemplateManager* manager = m_templateManager;
    if (!manager) {
        WorkspaceLink* window = WorkspaceLink::shared();
        manager = window ? window->templateManager() : nullptr;
    }
    const OneModuleList sameKind = manager ? manager->modulesWithIdentifier(identifier) : OneModuleList();
    // Counts up from 1 and returns the first "UUID-<identifier>_<n>" that no module of the same
    // identifier uses; with _1 and _3 taken, it returns _2. The list is finite, so the loop ends.
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("UUID-%1_%2").arg(identifier).arg(n);
        const bool taken = std::any_of(sameKind.cbegin(), sameKind.cend(),
                                       [&](const OneModulePtr& module) { return module->UUID() == candidate; });
        if (!taken)
            return candidate;
    }
}

QVariantMap ModuleListController::newModuleSettings(qsizetype catalogueIndex) const
{
    const QList<ModuleModel> rows = ModuleListManager::sharedManager().availableModules();
    // An index outside the catalogue gives an empty map, which addModuleSheetDidEnd treats as
    // nothing to add.
    if (catalogueIndex < 0 || catalogueIndex >= rows.size())
        return {};
    const ModuleModel& row = rows.at(catalogueIndex);
    // The new module starts active, titled and coloured as its catalogue row, with a UUID free for
    // its identifier.
    return {{QStringLiteral("UUID"), findModuleUUID(row.identifier())},
            {QStringLiteral("identifier"), row.identifier()},
            {QStringLiteral("Title"), row.title()},
            {QStringLiteral("MetroColorButton"), ColorExtensions::hexStringFromColor(row.backgroundColor())},
            {QStringLiteral("Active"), qint64(1)}};
}

void ModuleListController::addModuleSheetDidEnd(int returnCode)
{
    // Whatever the answer, the highlighted row is again the shown module's,
    // so that "Add module" opens the sheet at the next click too.
    if (const OneModule* shown = menuItem(); shown && m_modules) {
        // Row i - 1 shows module i; the loop starts at 1 because module 0 has no row.
        for (qsizetype i = 1; i < m_modules->size(); ++i) {
            if (m_modules->at(i).get() == shown)
                m_tableView->setSelectedRowSilently(int(i - 1));
        }
    }
    // Code 0 is Cancel or a closed sheet; without a template manager there is nowhere to add.
    if (returnCode == 0 || !m_templateManager)
        return;
    const QVariantMap settings = newModuleSettings(m_allModulesSelector->selectedIndex());
    if (settings.isEmpty())
        return;
    // The UUID is kept to find the module the manager built from these settings.
    const QString uuid = settings.value(QStringLiteral("UUID")).toString();
    // Passing the list's size as the position appends the module after all others.
    m_templateManager->addModule(settings, m_templateManager->modules()->size());
    const OneModulePtr module = m_templateManager->moduleWithUUID(uuid);
    if (!module)
        return;
    // A new module takes the default theme, not the project's current look.
    module->applyTheme(OneCustomTheme::defaultTheme().themeSettings());
    updateMenus();
    reloadFeatures();
    // size - 2 is the new module's row: with modules 0 to 5, the new module is index 5 and shows
    // in row 4.
    selectFeatureAtIndex(m_templateManager->modules()->size() - 2);
}

// --- Rows

void ModuleListController::setModules()
{
    // m_modules points at the manager's own list, so reordering in acceptDrop changes the project
    // directly.
    m_modules = m_templateManager ? m_templateManager->modules() : nullptr;
    // The selection is dropped first, so the rebuild highlights nothing left over from the
    // previous list.
    m_menuItem.reset();
    m_tableView->setSelectedRowSilently(-1);
    reloadFeatures();
    updateMenus();
    m_tableView->reloadData();
}

Image ModuleListController::rowIcon(const QImage& picture)
{
    // Icons are cached by the picture's cacheKey, so each picture is shrunk and tinted once.
    const qint64 key = picture.cacheKey();
    auto found = m_iconCache.constFind(key);
    if (found != m_iconCache.cend())
        return *found;
    // Made small once, then tinted: the row draws its 32 x 32 pixels as they
    // are, instead of tinting 256 x 256 and scaling them down at every drawing.
    const Image icon = ImageExtensions::blendImageWithColor(
        ImageExtensions::resizedImageBis(Image(picture), QSizeF(32, 32)), Qt::black);
    // The cache is emptied once it holds more than 512 icons, which caps its size.
    if (m_iconCache.size() > 512)
        m_iconCache.clear();
    m_iconCache.insert(key, icon);
    return icon;
}

void ModuleListController::reloadFeatures()
{
    // The rows of modules still listed are kept and brought up to date, so a
    // change makes and redraws only the rows it touched.
    QHash<const OneModule*, AppModulesCellView*> kept;
    QWidget* more = nullptr;
    QList<QWidget*> gone;
    // Old views are sorted: the first row for each module is kept, the first view that is no
    // module row is reused as the add row, and anything else is dropped.
    for (QWidget* old : std::as_const(m_modulesViews)) {
        auto* row = qobject_cast<AppModulesCellView*>(old);
        if (row && row->module() && !kept.contains(row->module().get()))
            kept.insert(row->module().get(), row);
        else if (!row && !more)
            more = old;
        else
            gone.append(old);
    }
    m_modulesViews.clear();
    if (m_modules) {
        const OneProject* project = OneModule::openProject();
        // The menu icon is loaded and shrunk once, and only when the resource is found.
        if (m_menuIcon.isNull()) {
            const QString menuPicture = ResourceLocator::shared().imagePath(QStringLiteral("FeatureMenu.png"));
            if (!menuPicture.isEmpty())
                m_menuIcon = ImageExtensions::resizedImageBis(Image::fromFile(menuPicture), QSizeF(32, 32));
        }
        // The selected module keeps its highlight wherever it moved.
        const OneModule* shown = menuItem();
        // The table's current row is used when the shown module is no longer in the list.
        int selected = m_tableView->selectedRow();
        for (qsizetype i = 1; i < m_modules->size(); ++i) {
            if (shown && m_modules->at(i).get() == shown)
                selected = int(i - 1);
        }
        for (qsizetype i = 1; i < m_modules->size(); ++i) {
            const OneModulePtr& module = m_modules->at(i);
            // Module 1 is the menu and has row 0; content modules start at index 2.
            const bool content = i >= 2;
            AppModulesCellView* row = kept.take(module.get());
            // The menu row has neither check box nor delete button.
            if (row && (row->checkBox() != nullptr) != content) {
                gone.append(row);
                row = nullptr;
            }
            if (!row) {
                // The two flags give content rows their checkbox and delete button.
                row = new AppModulesCellView(QRectF(0, 0, modulelist::kRowWidth, modulelist::kRowHeight), content, content);
                row->setModule(module);
                row->setDelegate(this);
            }
            Image icon;
            if (!content) {
                icon = m_menuIcon;
            } else if (project) {
                // The icon is the project's picture named after the module's UUID, falling back to
                // one named after its identifier; with neither, the row shows no icon.
                QImage picture = project->imageWithName(StringExtensions::hugeImageNameWithName(module->UUID()));
                if (picture.isNull())
                    picture = project->imageWithName(StringExtensions::hugeImageNameWithName(module->identifier()));
                if (!picture.isNull())
                    icon = rowIcon(picture);
            }
            row->setImage(icon, icon);
            row->setTitle(module->title());
            // Row i - 1 is highlighted when it is the selected row.
            row->setSelected(int(i - 1) == selected);
            row->refresh();
            m_modulesViews.append(row);
        }
        if (!more) {
            more = new AppModulesMoreCellView(QRectF(0, 0, modulelist::kRowWidth, modulelist::kRowHeight));
            more->setObjectName(QStringLiteral("AddModuleRow"));
        }
        // The add row is never shown highlighted.
        static_cast<AppModulesMoreCellView*>(more)->setSelected(false);
        m_modulesViews.append(more);
        m_tableView->reloadData();
        // The selection is restored after reloadData, which rebuilt the table.
        m_tableView->setSelectedRowSilently(selected);
    } else if (more) {
        gone.append(more);
    }
    // Rows still left in kept belong to modules that are no longer listed.
    for (AppModulesCellView* left : std::as_const(kept))
        gone.append(left);
    // Later: the row whose button started this may still be in its handler.
    for (QWidget* old : std::as_const(gone)) {
        old->hide();
        // deleteLater, since the row whose button started this may still be in its handler.
        old->deleteLater();
    }
}

QWidget* ModuleListController::viewForRow(qsizetype row) const
{
    // Out-of-range rows give null.
    return row >= 0 && row < m_modulesViews.size() ? m_modulesViews.at(row) : nullptr;
}

void ModuleListController::refresh()
{
    updateMenus();
    reloadFeatures();
}

void ModuleListController::updateMenus()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    // The workspace's manager is preferred; this controller's is used when there is no workspace
    // or it has no manager.
    TemplateManager* manager = window && window->templateManager() ? window->templateManager() : m_templateManager;
    if (manager)
        manager->updateMenus();
}

void ModuleListController::selectFeatureAtIndex(qsizetype index)
{
    // At least module 1, the menu, must exist for any row to be selectable.
    if (!m_modules || m_modules->size() < 2)
        return;
    const qsizetype moduleRows = m_modules->size() - 1;
    // The index is clamped to the module rows: 9 with modules 0 to 5 becomes row 4.
    const qsizetype row = qBound<qsizetype>(0, index, moduleRows - 1);
    m_tableView->selectRow(int(row));
    // Row r selects module r + 1 in the workspace.
    selectModule(m_modules->at(row + 1).get());
}

void ModuleListController::selectModule(OneModule* module)
{
    AppDesignController* workspace = AppDesignController::shareController();
    if (!workspace || !module)
        return;
    workspace->setSelectedModuleUUID(module->UUID());
    workspace->setSelectedPage(0);
    workspace->refreshDisplayNewFeature();
}

void ModuleListController::tableViewSelectionDidChange()
{
    const int s = m_tableView->selectedRow();
    // No selection or no list clears the module kept as selected.
    if (s < 0 || !m_modules) {
        m_menuItem.reset();
        return;
    }
    const qsizetype n = m_modules->size();
    // The last row is the add row: choosing it opens the sheet instead of a panel.
    if (s == n - 1) {
        addNewModule();
        return;
    }
    if (s + 1 >= n)
        return;
    // The selected module is kept for reloadFeatures and addModuleSheetDidEnd to find its row
    // again.
    m_menuItem = m_modules->at(s + 1);
    for (qsizetype k = 0; k < m_modulesViews.size(); ++k) {
        if (auto* row = qobject_cast<AppModulesCellView*>(m_modulesViews.at(k))) {
            row->setSelected(k == s);
            row->refresh();
        } else if (auto* more = qobject_cast<AppModulesMoreCellView*>(m_modulesViews.at(k))) {
            more->setSelected(k == s);
        }
    }
    // Row 0 is the menu module, with its own panel; every other row uses the shared property
    // panel.
    if (s == 0)
        setModuleMenuProperties(m_modules->at(1).get());
    else
        setModuleProperties(m_modules->at(s + 1).get());
    // Listeners are told the module shown changed.
    NotificationCenter::defaultCenter().post(QStringLiteral("ModuleRefresh"), this);
}

void ModuleListController::showInPane(QWidget* panelView)
{
    if (!m_containerView || !panelView)
        return;
    // The pane holds one panel at a time: the previous one is detached, not deleted, because
    // panels outlive the pane.
    if (m_subview && m_subview != panelView) {
        m_subview->hide();
        m_containerView->layout()->removeWidget(m_subview);
        m_subview->setParent(nullptr);
    }
    m_subview = panelView;
    // A panel is reparented and added to the layout only when it is not in the pane already.
    if (panelView->parentWidget() != m_containerView) {
        panelView->setParent(m_containerView);
        m_containerView->layout()->addWidget(panelView);
    }
    panelView->show();
}

void ModuleListController::setModuleMenuProperties(OneModule*)
{
    QWidget* panelView = m_menuPanel->view();
    TemplateController* controller = m_templateController;
    TemplateManager* manager = controller ? controller->templateManager() : m_templateManager;
    // The menu is taken from index 1 of the manager; the module passed in is not used.
    const OneModulePtr menu = manager ? manager->moduleAtIndex(1) : nullptr;
    m_menuPanel->setModule(menu.get());
    m_menuPanel->setTemplateController(controller);
    m_menuPanel->setTemplateManager(manager);
    m_menuPanel->setItem();
    selectModule(menu.get());
    showInPane(panelView);
}

void ModuleListController::setModuleProperties(OneModule* module)
{
    // The panel the dispatch fills: the process-wide one.
    ModulePropertiesController& panel = ModulePropertiesController::sharedController();
    QWidget* panelView = panel.view();
    // The shared panel is reset before the workspace selects the module and the pane shows it.
    panel.initDisplayProperties();
    selectModule(module);
    showInPane(panelView);
}

// --- Deleting

void ModuleListController::deleteModule(AppModulesCellView* row)
{
    // Without a module on the row or without a workspace, no question is asked.
    const OneModulePtr module = row ? row->module() : nullptr;
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!module || !window)
        return;
    const QString uuid = module->UUID();
    // The answer may come after this controller is gone: the QPointer then turns the callback into
    // a no-op, and the UUID, not the row, names the module to delete.
    QPointer<ModuleListController> self(this);
    // The question names the module: the row's title, or the plain question for one without.
    const QString title = module->title().trimmed();
    window->askBeforeDeleting(title.isEmpty() ? Localized(QStringLiteral("Are you sure you want to delete this module?"))
                                              : Localized(QStringLiteral("MODULE_DELETE_NAMED")).arg(title),
                               Localized(QStringLiteral("Yes")), [self, uuid] {
                                   if (self)
                                       self->deleteModuleWithUUID(uuid);
                               });
}

void ModuleListController::deleteModuleWithUUID(const QString& uuid)
{
    // Needs both the manager and the list it serves.
    if (!m_templateManager || !m_modules)
        return;
    // The splash-screen and menu modules belong to every project.
    for (qsizetype i = 0; i < qMin<qsizetype>(2, m_modules->size()); ++i) {
        if (m_modules->at(i)->UUID() == uuid)
            return;
    }
    // An unknown UUID, such as one already deleted, is ignored.
    if (!m_templateManager->moduleWithUUID(uuid))
        return;
    // The selected row is read before the deletion, so the following module can be selected in its
    // place.
    const int s = m_tableView->selectedRow();
    m_templateManager->deleteModuleWithUUID(uuid);
    // A module added later may get the same UUID: it must not inherit this
    // one's icon or cached content, nor pictures still queued for this one.
    if (PathComponent::isValid(uuid)) {
        if (OneProject* project = OneModule::openProject())
            project->deleteImage(StringExtensions::hugeImageNameWithName(uuid));
        const QString cache = PathComponent::child(AppFolders::imagesPath(), uuid);
        // Downloads into the folder are cancelled before the folder is removed.
        DownloadsManager::sharedManager().cancelDownloadsInFolder(cache);
        // A symbolic link is removed itself and never followed into its target.
        if (!cache.isEmpty() && QFileInfo(cache).isDir() && !QFileInfo(cache).isSymLink())
            QDir(cache).removeRecursively();
        else if (!cache.isEmpty() && QFileInfo(cache).isSymLink())
            QFile::remove(cache);
    }
    m_menuItem.reset();
    m_tableView->setSelectedRowSilently(-1);
    reloadFeatures();
    updateMenus();
    // last is the last module row after the deletion: with modules 0 to 5, deleting row 2 leaves 0
    // to 4, last = 3, and row 2 is selected again, now showing the module that followed.
    const qsizetype last = m_modules->size() - 2;
    // Without a selected row the reselection stays within the module rows.
    selectFeatureAtIndex(s >= 0 && s < last ? s : last);
}

void ModuleListController::clickCheckBox(AppModulesCellView*)
{
    // A checkbox change only needs the menus rebuilt.
    updateMenus();
    // The project changed: the title says so.
    NotificationCenter::defaultCenter().post(QStringLiteral("ModuleRefresh"), this);
}

// --- Reordering

bool ModuleListController::writeRows(qsizetype firstRow, QMimeData* pasteboard) const
{
    const qsizetype n = m_modules ? m_modules->size() : 0;
    // Only rows 1 to n - 2 can be dragged: row 0 is the menu and row n - 1 is the add row.
    if (firstRow < 1 || firstRow >= n - 1 || !pasteboard)
        return false;
    pasteboard->setData(modulelist::kFeaturesCell, PropertyList::toXml(QVariantMap{{modulelist::kStartingRow, qint64(firstRow)}}));
    return true;
}

bool ModuleListController::validateDrop(qsizetype proposedRow) const
{
    const qsizetype n = m_modules ? m_modules->size() : 0;
    // A drop may land at rows 1 to n - 1, the last being just before the add row.
    return proposedRow >= 1 && proposedRow < n;
}

bool ModuleListController::acceptDrop(const QMimeData* pasteboard, qsizetype row)
{
    // Data that cannot be used still ends the drop, without moving anything.
    if (!pasteboard || !pasteboard->hasFormat(modulelist::kFeaturesCell) || !m_modules)
        return true;
    const std::optional<QVariant> plist = PropertyList::fromData(pasteboard->data(modulelist::kFeaturesCell));
    if (!plist)
        return true;
    const QVariant starting = plist->toMap().value(modulelist::kStartingRow);
    bool ok = false;
    // Rows become module indices by adding 1.
    const qsizetype from = starting.toLongLong(&ok) + 1;
    const qsizetype to = row + 1;
    const qsizetype n = m_modules->size();
    // Only content modules move, and only among content modules.
    if (!ok || from < 2 || from >= n || to < 2 || to > n)
        return true;
    const OneModulePtr item = m_modules->at(from);
    // Moving down inserts before removing: from 2 to 5 in modules 0 to 5 inserts at 5, then
    // removes index 2, so the module lands at 4, just before the module that was at 5.
    if (from < to) {
        m_modules->insert(to, item);
        m_modules->removeAt(from);
    } else {
        m_modules->removeAt(from);
        m_modules->insert(to, item);
    }
    reloadFeatures();
    updateMenus();
    // The order is part of the project: the title shows the change.
    NotificationCenter::defaultCenter().post(QStringLiteral("ModuleRefresh"), this);
    return true;
}
