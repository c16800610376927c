/*
 * Builds the panel for one content module's menu entry: a title field, a 256 x 256 icon well with
 * a note beside it, and a delete button, all placed at fixed positions in a 260 x 236 view. The
 * controller is the well's delegate and data source, so drops, deletions, size errors and the
 * picture shown all pass through its methods. A finished title edit is pushed to the module, the
 * shown page's header, the module list and the canvas, in that order. A dropped icon must have
 * see-through pixels; it is then copied into the project under a name made from the module's UUID
 * and shown tinted black. Tinted pictures are cached by the source image's cache key.
 */
#include "Inspectors/ModuleMenuPropertyController.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "Canvas/PageAlertsKept.h"
#include "Canvas/iOSSimpleView.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Inspectors/InspectorAlert.h"
#include "Inspectors/ModuleListController.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Platform/View.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace modulemenuproperty {

// The QPointer clears itself when the instance it holds is destroyed, so sharedController sees
// null and builds a new one instead of returning a dangling object.
QPointer<ModuleMenuPropertyController>& shared()
{
    static QPointer<ModuleMenuPropertyController> instance;
    return instance;
}

// With small set the label wraps and is drawn as an 11px grey note; otherwise it is a bold 12px
// heading on one line. Plain text keeps localized strings from being read as rich text.
QLabel* caption(const QString& text, const QRectF& frame, QWidget* parent, bool small = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(small);
    label->setStyleSheet(small ? QStringLiteral("color: #6b7079; font-size: 11px;")
                               : QStringLiteral("color: #2b2f35; font-weight: bold; font-size: 12px;"));
    label->setGeometry(frame.toRect());
    return label;
}

// The menu draws an icon as a shape filled with the theme's colour: a picture
// without transparent parts would show as a plain square.
bool hasShape(const QString& path)
{
    const QImage picture(path);
    // A picture with no alpha channel has only opaque pixels, so it is rejected without scanning.
    if (picture.isNull() || !picture.hasAlphaChannel())
        return false;
    // Converting to ARGB32 lets every scan line be read as QRgb values, whatever format the file
    // was stored in.
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // The first pixel under half opacity ends the scan. A 256 x 256 picture that has an alpha
        // channel but is fully opaque checks all 65,536 pixels and returns false.
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(line[x]) < 128)
                return true;
    }
    return false;
}

} // namespace modulemenuproperty
}

ModuleMenuPropertyController::ModuleMenuPropertyController()
{
    constexpr double kWidth = 260;
    // Children are placed by absolute geometry inside this frame, so any new control needs its own
    // rectangle.
    m_view = new View(QRectF(0, 0, kWidth, 236));
    m_view->setObjectName(QStringLiteral("ModuleMenuProperty"));
    modulemenuproperty::caption(Localized(QStringLiteral("MODULE_MENU_TITLE")), QRectF(12, 10, 200, 18), m_view);
    m_title = new QLineEdit(m_view);
    m_title->setObjectName(QStringLiteral("Title"));
    m_title->setGeometry(12, 30, int(kWidth - 24), 24);
    QObject::connect(m_title, &QLineEdit::editingFinished, this, [this] {
        // Leaving an unchanged field is no edit.
        if (m_module && m_title->text() != m_module->title())
            changeTitle();
    });
    modulemenuproperty::caption(Localized(QStringLiteral("MODULE_MENU_ICON")), QRectF(12, 64, 200, 18), m_view);
    m_dropIconBig = new WidgetDropZoneImage(QRectF(12, 84, 96, 96), m_view);
    m_dropIconBig->setObjectName(QStringLiteral("DropIconBig"));
    // The note sits right of the well: it starts at 118 and is 260 - 130 = 130 wide, leaving a
    // 12px right margin.
    modulemenuproperty::caption(Localized(QStringLiteral("MODULE_MENU_ICON_INFO")), QRectF(118, 84, kWidth - 130, 96), m_view, true);
    m_deleteButton = new QPushButton(Localized(QStringLiteral("MODULE_MENU_DELETE")), m_view);
    m_deleteButton->setObjectName(QStringLiteral("DeleteModule"));
    m_deleteButton->setGeometry(12, 194, int(kWidth - 24), 28);
    QObject::connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteModule(); });
    // The field and the button widen with the panel while keeping their fixed height.
    for (QWidget* child : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_deleteButton)})
        child->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // As the layout wakes: shared instance, the well's delegate and data source, its required size.
    modulemenuproperty::shared() = this;
    m_dropIconBig->setDelegate(this);
    m_dropIconBig->setDataSource(this);
    // sizeDoesNotMatch reads these values back, so its alert names 256 and 256.
    m_dropIconBig->setRequiredWidth(256);
    m_dropIconBig->setRequiredHeight(256);
}

ModuleMenuPropertyController::~ModuleMenuPropertyController()
{
    // The well is a child of m_view and is deleted with it; detaching first leaves it no pointer
    // to this object while the object is torn down.
    if (m_dropIconBig) {
        m_dropIconBig->setDelegate(nullptr);
        m_dropIconBig->setDataSource(nullptr);
    }
    delete m_view;
}

ModuleMenuPropertyController& ModuleMenuPropertyController::sharedController()
{
    // The constructor registers the new object in shared(), so the result is read back from there;
    // nothing here deletes it.
    if (!modulemenuproperty::shared())
        new ModuleMenuPropertyController; // kept for the run
    return *modulemenuproperty::shared();
}

QWidget* ModuleMenuPropertyController::view() const
{
    return m_view;
}

void ModuleMenuPropertyController::setItem(OneModule* module)
{
    m_module = module;
    // A null module empties the field, and the well is refreshed for the new selection.
    m_title->setText(module ? module->title() : QString());
    m_dropIconBig->refresh();
}

void ModuleMenuPropertyController::changeTitle()
{
    // Order matters: the module's title first, then the page header if the feature view is an
    // iOSSimpleView, then the module and list refresh, then the canvas notification.
    const QString title = m_title->text();
    if (!m_module)
        return;
    m_module->setTitle(title);
    if (auto* screen = dynamic_cast<iOSSimpleView*>(m_featureView))
        screen->setHeaderTitle(title);
    // A new name changes nothing of why a page could not be filled.
    const PageAlertsKept kept(OneModule::openProject());
    // The PageAlertsKept object lives until the end of the method, so it covers the refreshes and
    // the post.
    m_module->refresh();
    ModuleListController::sharedController().refresh();
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), this);
}

void ModuleMenuPropertyController::deleteModule()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!m_module || !window)
        return;
    // The UUID is copied into the callback, so a confirmation that comes later never reads
    // m_module, which may have changed by then.
    const QString uuid = m_module->UUID();
    window->askBeforeDeleting(Localized(QStringLiteral("Are you sure you want to delete this module?")),
                               Localized(QStringLiteral("Yes, I'm sure")),
                               [uuid] { ModuleListController::sharedController().deleteModuleWithUUID(uuid); });
}

void ModuleMenuPropertyController::widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath)
{
    if (zone != m_dropIconBig || !m_module)
        return;
    if (!modulemenuproperty::hasShape(imagePath)) {
        showInspectorAlert(Localized(QStringLiteral("MODULE_ICON_OPAQUE")), Localized(QStringLiteral("MODULE_ICON_OPAQUE_INFO")));
        return;
    }
    OneProject* project = OneModule::openProject();
    const QString name = StringExtensions::hugeImageNameWithName(m_module->UUID());
    // The copy replaces the old icon only once it is complete: a failed one keeps it.
    QString reason;
    // A missing project gets the same alert; reason then stays empty.
    if (!project || !project->copyAndAddImageWithSrc(imagePath, name, &reason)) {
        showInspectorAlert(Localized(QStringLiteral("MODULE_ICON_NOT_COPIED")),
                           Localized(QStringLiteral("MODULE_ICON_NOT_COPIED_INFO")).arg(reason));
        return;
    }
    // The well shows the copy stored in the project, not the dropped file; a null result clears
    // the well.
    const QImage image = project->imageWithName(name);
    zone->setImage(image.isNull() ? Image() : ImageExtensions::blendImageWithColor(Image(image), Qt::black));
    zone->setNeedsDisplay();
    ModuleListController::sharedController().refresh();
}

Image ModuleMenuPropertyController::imageWidgetDropZoneImage(WidgetDropZoneImage* zone)
{
    const OneProject* project = OneModule::openProject();
    if (zone != m_dropIconBig || !m_module || !project)
        return {};
    QImage image = project->imageWithName(StringExtensions::hugeImageNameWithName(m_module->UUID()));
    // When no UUID-named icon exists, the name built from the module's identifier is tried next.
    if (image.isNull())
        image = project->imageWithName(StringExtensions::hugeImageNameWithName(m_module->identifier()));
    if (image.isNull())
        return {};
    // Images that share data share a cache key, so rebuilding the column for the same module finds
    // its tinted icon again.
    const qint64 key = image.cacheKey();
    if (auto found = m_tintedIcons.constFind(key); found != m_tintedIcons.cend())
        return *found;
    // The cache never grows past 16 entries: once full, it is emptied before the next one is
    // inserted.
    if (m_tintedIcons.size() >= 16)
        m_tintedIcons.clear();
    return *m_tintedIcons.insert(key, ImageExtensions::blendImageWithColor(Image(image), Qt::black));
}

void ModuleMenuPropertyController::deleteWidgetDropZone(WidgetDropZoneImage* zone)
{
    if (zone != m_dropIconBig || !m_module)
        return;
    if (OneProject* project = OneModule::openProject())
        project->deleteImage(StringExtensions::hugeImageNameWithName(m_module->UUID()));
    zone->refresh();
}

void ModuleMenuPropertyController::sizeDoesNotMatch(WidgetDropZoneImage* zone)
{
    // The two arg calls fill the string's first and second placeholders with the width and height.
    showInspectorAlert(Localized(QStringLiteral("IMAGE_SIZE_NEEDED")).arg(zone->requiredWidth()).arg(zone->requiredHeight()));
}
