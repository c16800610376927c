/*
 * Shows the new-project chooser: a grid of template pictures taken from TemplatesManager, with
 * Cancel and Choose buttons. The grid's rows are built in the order the manager lists its
 * templates, so a selected row number is used directly as a template index. Choosing hands that
 * template's record to the main window and closes the chooser. The chooser constructed last is
 * reachable through sharedController.
 */
#include "App/NewWindowController.h"

#include "App/MainWindowLink.h"
#include "Platform/ImageReading.h"
#include "Platform/Localized.h"
#include "Platform/WindowFit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
namespace newwindow {
// Each grid cell is 160 by 160 pixels and holds a picture of at most 100 by 126 with its wrapped
// title.
const QSize kCellSize(160, 160);
const QSize kPictureSize(100, 126);

QPointer<NewWindowController>& shared()
{
    // A QPointer clears itself when the chooser is destroyed, so sharedController then answers
    // null instead of a dangling pointer.
    static QPointer<NewWindowController> controller;
    return controller;
}

// A click on empty space clears the choice, as on the cells' background.
class TemplateGridView : public QListView {
public:
    using QListView::QListView;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // A press on no cell is handled here and never reaches QListView.
        if (!indexAt(event->position().toPoint()).isValid()) {
            clearSelection();
            return;
        }
        QListView::mousePressEvent(event);
    }
};

// The picture scaled into the cell, larger than its own pixels when needed;
// a missing picture leaves a blank cell.
QIcon cellPicture(const QString& path)
{
    QImageReader reader(path);
    const QImage picture = ImageReading::read(reader);
    // The cell is always kPictureSize and transparent, so every template takes the same space.
    // Example: a 200 by 400 picture scales to 63 by 126 and is drawn at (18, 0).
    QPixmap cell(kPictureSize);
    cell.fill(Qt::transparent);
    if (!picture.isNull()) {
        const QImage scaled = picture.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&cell);
        painter.drawImage((kPictureSize.width() - scaled.width()) / 2, (kPictureSize.height() - scaled.height()) / 2, scaled);
    }
    return QIcon(cell);
}
} // namespace newwindow
}

NewWindowController::NewWindowController(MainWindowLink* mainWindow, TemplatesManager& templates, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_mainWindow(mainWindow)
    , m_templates(templates)
{
    // Constructing a chooser makes it the shared one and replaces any earlier one.
    newwindow::shared() = this;
    setWindowTitle(Localized(QStringLiteral("NEW_WINDOW_TITLE")));

    auto* prompt = new QLabel(Localized(QStringLiteral("NEW_WINDOW_PROMPT")), this);
    m_model = new QStandardItemModel(this);
    oBrowserView = new newwindow::TemplateGridView(this);
    oBrowserView->setViewMode(QListView::IconMode);
    oBrowserView->setResizeMode(QListView::Adjust);
    oBrowserView->setMovement(QListView::Static);
    oBrowserView->setGridSize(newwindow::kCellSize);
    oBrowserView->setIconSize(newwindow::kPictureSize);
    oBrowserView->setUniformItemSizes(true);
    oBrowserView->setWordWrap(true);
    oBrowserView->setSelectionMode(QAbstractItemView::SingleSelection);
    oBrowserView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    oBrowserView->setModel(m_model);
    connect(oBrowserView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &NewWindowController::imageBrowserSelectionDidChange);

    m_cancelButton = new QPushButton(Localized(QStringLiteral("NEW_WINDOW_CANCEL")), this);
    oChooseButton = new QPushButton(Localized(QStringLiteral("NEW_WINDOW_CHOOSE")), this);
    oChooseButton->setDefault(true);
    oChooseButton->setEnabled(false);
    connect(oChooseButton, &QPushButton::clicked, this, &NewWindowController::newProjectOK);
    connect(m_cancelButton, &QPushButton::clicked, this, &NewWindowController::newProjectCancel);
    // As in any chooser: a double click or Return on a template takes it, Escape cancels.
    connect(oBrowserView, &QListView::activated, this, &NewWindowController::newProjectOK);
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &NewWindowController::newProjectCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(oChooseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(oBrowserView, 1);
    layout->addLayout(buttons);
    resize(760, 560);

    populateTemplate();
}

NewWindowController::~NewWindowController() = default;

NewWindowController* NewWindowController::sharedController()
{
    return newwindow::shared().data();
}

void NewWindowController::populateTemplate()
{
    // Both the model list and the grid are emptied first, so a second call rebuilds instead of
    // appending and their rows stay aligned.
    m_templateModels.clear();
    m_model->clear();
    for (const QVariantMap& record : m_templates.templates()) {
        TemplateModelObject model(record.value(QStringLiteral("ImagePath")).toString(),
                                  record.value(QStringLiteral("Name")).toString());
        auto* cell = new QStandardItem(newwindow::cellPicture(model.imageRepresentation()), model.imageTitle());
        cell->setToolTip(model.imageTitle());
        m_model->appendRow(cell);
        m_templateModels.append(model);
    }
}

void NewWindowController::displayWindow()
{
    // Each showing starts with no chosen index.
    m_selectedIndex = -1;
    setWindowModality(Qt::ApplicationModal);
    // Asked for from the open window, the chooser stands over it, not wherever
    // the window manager finds room; the question about unsaved changes in
    // front of the window stands for its window. It stays inside the screen.
    if (const QWidget* over = QApplication::activeWindow(); over && over != this) {
        // When the active window is a box with a parent, such as the unsaved-changes question, the
        // chooser centres over that parent's window.
        if (over->parentWidget())
            over = over->parentWidget()->window();
        QRect place(QPoint(), size());
        place.moveCenter(over->frameGeometry().center());
        setGeometry(place);
    }
    // Fitting on screen runs after centring, so a chooser centred near a screen edge is moved back
    // inside the screen.
    WindowFit::fitOnScreen(this);
    show();
    raise();
    activateWindow();
}

void NewWindowController::imageBrowserSelectionDidChange()
{
    const QModelIndexList selected = oBrowserView->selectionModel()->selectedIndexes();
    // An emptied selection disables Choose but leaves m_selectedIndex unchanged, which is why
    // newProjectOK also checks the button.
    if (selected.isEmpty()) {
        oChooseButton->setEnabled(false);
        return;
    }
    oChooseButton->setEnabled(true);
    // With single selection, the first selected index is the only one.
    m_selectedIndex = selected.first().row();
}

// Answers both the Choose button and a double click or Return on a cell. The guard also rejects an
// index beyond the templates the manager now holds.
void NewWindowController::newProjectOK()
{
    // OK is disabled without a choice; the index is checked all the same.
    if (m_selectedIndex < 0 || m_selectedIndex >= m_templates.numberOfTemplates() || !oChooseButton->isEnabled())
        return;
    const QVariantMap record = m_templates.templateAtIndex(m_selectedIndex);
    // Without a main window the choice is dropped, and the chooser still closes.
    if (m_mainWindow)
        m_mainWindow->createNewProjectWithTemplate(record);
    close();
}

void NewWindowController::newProjectCancel()
{
    close();
}
