/*
 * Builds the theme style inspector panel and connects its controls to the default OneCustomTheme.
 * Each colour well's change handler opens the shared ColorPopover on the theme's stored colour and
 * sends the picked colour, through a member-function pointer, to the matching *Changed method.
 * That method repaints the well, stores the colour and re-applies the theme page. The status bar
 * combo stores its index directly. The drop zone is served by the data-source and delegate
 * overrides, which read, replace or delete the navigation bar picture in the open project as a
 * full-size copy plus a half-size PNG. The constructor registers the instance in a process-wide
 * QPointer so sharedController can find it while it lives.
 */
#include "Design/ThemeStyleController.h"

#include "App/OneCustomTheme.h"
#include "App/OneProject.h"
#include "App/PictureCopy.h"
#include "Design/ThemeCustomController.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Platform/ColorPopover.h"
#include "Platform/ImageReading.h"
#include "Platform/Localized.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QTemporaryDir>

namespace {
namespace themestyle {

// The QPointer clears itself when the controller is destroyed, so sharedController gives null
// rather than a dangling pointer once the instance is gone.
QPointer<ThemeStyleController>& shared()
{
    static QPointer<ThemeStyleController> instance;
    return instance;
}

// Null when no workspace link is set; every drop-zone callback returns early in that case.
OneProject* openProject()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    return window ? window->oneProject() : nullptr;
}

// Does nothing when no theme customisation page exists; otherwise that page re-applies the theme's
// current values.
void applyTheme()
{
    if (ThemeCustomController* page = ThemeCustomController::sharedController())
        page->applyTheme();
}

// The navigation bar's type that draws the theme's picture.
constexpr int kPictureBar = 2;

// The picture at half its size, for single-resolution screens, as a file in
// folder; empty, and error saying why, when the picture cannot be read or written.
QString halfSize(const QString& path, const QTemporaryDir& folder, const QString& name, QString* error)
{
    // error must be non-null: it is written on every failure path.
    QFile file(path);
    if (!PictureCopy::openSource(file, error))
        return {};
    QImageReader reader(&file);
    const QSize full = reader.size();
    // Integer division halves each side and expandedTo keeps each at least 1, so 641 x 89 reads as
    // 320 x 44 and a 1 x 1 source stays 1 x 1. A size the reader cannot determine gives a null
    // image and the not-a-picture error.
    const QImage half = full.isValid() ? ImageReading::read(reader, (full / 2).expandedTo(QSize(1, 1))) : QImage();
    if (half.isNull()) {
        *error = Localized(QStringLiteral("INSPECTOR_NOT_A_PICTURE"));
        return {};
    }
    // Checked after decoding, so a file that is not a picture reports that reason rather than the
    // folder's.
    if (!folder.isValid()) {
        *error = PictureCopy::notWritten(folder.path(), folder.errorString());
        return {};
    }
    // The file lies inside the temporary folder and goes with it, so the caller must copy it
    // before the QTemporaryDir leaves scope.
    const QString written = folder.filePath(name);
    QImageWriter writer(written, "PNG");
    if (!writer.write(half)) {
        *error = PictureCopy::notWritten(folder.path(), writer.errorString());
        return {};
    }
    return written;
}

} // namespace themestyle
}

ThemeStyleController::ThemeStyleController()
{
    // The layout "ThemeStyle": the status bar style, a row of two wells for
    // each bar, then the navigation bar's picture.
    m_oView = InspectorLayout::body(262);
    m_oView->setObjectName(QStringLiteral("ThemeStyle"));
    InspectorLayout::label(Localized(QStringLiteral("THEME_STATUS_BAR")), QRect(16, 14, 100, 20), m_oView);
    m_oStatusBarPopup = new QComboBox(m_oView);
    m_oStatusBarPopup->setObjectName(QStringLiteral("StatusBarPopup"));
    // The item's index is the stored style.
    m_oStatusBarPopup->addItems({Localized(QStringLiteral("THEME_STATUS_BAR_DEFAULT")),
                                 Localized(QStringLiteral("THEME_STATUS_BAR_LIGHT"))});
    m_oStatusBarPopup->setGeometry(120, 10, 124, 26);

    // Lays out one bar's row: a title at y + 4, two captions 14 points above the wells, and two 52
    // x 28 wells at x 120 and 184, handed back through the reference parameters so the members get
    // set.
    const auto wellRow = [this](const QString& title, int y, const char* name, const char* textName,
                                ColorButton*& well, ColorButton*& textWell) {
        InspectorLayout::label(Localized(title), QRect(16, y + 4, 100, 20), m_oView);
        InspectorLayout::info(Localized(QStringLiteral("THEME_BAR_COLOR")), QRect(120, y - 14, 52, 14), m_oView);
        InspectorLayout::info(Localized(QStringLiteral("THEME_BAR_TEXT_COLOR")), QRect(184, y - 14, 52, 14), m_oView);
        well = new ColorButton(m_oView);
        well->setObjectName(QLatin1String(name));
        well->setGeometry(120, y, 52, 28);
        textWell = new ColorButton(m_oView);
        textWell->setObjectName(QLatin1String(textName));
        textWell->setGeometry(184, y, 52, 28);
    };
    // Rows sit 50 points apart; the tool bar row at 112 leaves room for its captions below the
    // navigation bar's wells.
    wellRow(QStringLiteral("THEME_NAVIGATION_BAR"), 62, "NavBarColorWell", "NavBarTextColorWell", m_oNavBarButton,
            m_oNavBarTextColor);
    wellRow(QStringLiteral("THEME_TOOL_BAR"), 112, "ToolBarColorWell", "ToolBarTextColorWell", m_oToolBarButton,
            m_oToolBarTextButton);

    InspectorLayout::label(Localized(QStringLiteral("THEME_NAVIGATION_BAR_IMAGE")), QRect(16, 152, 228, 20), m_oView);
    // A bar's proportions: 320 x 44 points.
    m_oNavBarDropView = new WidgetDropZoneImage(QRectF(16, 176, 228, 32));
    m_oNavBarDropView->setObjectName(QStringLiteral("NavBarImageWell"));
    m_oNavBarDropView->setIconSize(20);
    m_oNavBarDropView->setFontSize(10);
    m_oView->addSubview(m_oNavBarDropView);
    InspectorLayout::info(Localized(QStringLiteral("THEME_NAVIGATION_BAR_IMAGE_INFO")), QRect(16, 214, 228, 42),
                          m_oView);

    // activated is emitted only on a user's choice, not by setCurrentIndex in setItem, so filling
    // the controls never writes back into the theme.
    QObject::connect(m_oStatusBarPopup, &QComboBox::activated, this, [this] { changeStatusBarStyle(); });
    QObject::connect(m_oNavBarButton, &QPushButton::clicked, this, [this] { changeNavBarColor(); });
    QObject::connect(m_oNavBarTextColor, &QPushButton::clicked, this, [this] { changeNavBarTextColor(); });
    QObject::connect(m_oToolBarButton, &QPushButton::clicked, this, [this] { changeToolBarColor(); });
    QObject::connect(m_oToolBarTextButton, &QPushButton::clicked, this, [this] { changeToolBarTextColor(); });

    // The instance constructed last replaces any earlier one here.
    themestyle::shared() = this;
    // From here the drop zone calls back into this object for its picture, for drops and for
    // deletion.
    m_oNavBarDropView->setDelegate(this);
    m_oNavBarDropView->setDataSource(this);
}

ThemeStyleController::~ThemeStyleController()
{
    // The zone is detached before the view holding it is deleted; m_oView is a QPointer, so a view
    // already destroyed elsewhere makes this a delete of null.
    if (m_oNavBarDropView) {
        m_oNavBarDropView->setDelegate(nullptr);
        m_oNavBarDropView->setDataSource(nullptr);
    }
    delete m_oView;
}

ThemeStyleController* ThemeStyleController::sharedController()
{
    return themestyle::shared();
}

QWidget* ThemeStyleController::view() const
{
    return m_oView;
}

QString ThemeStyleController::navigationBarImageName()
{
    // The retina variant of "navbar.png", in the form OneCustomTheme gives that name.
    return OneCustomTheme::retinaImageName(singleResolutionImageName());
}

QString ThemeStyleController::singleResolutionImageName()
{
    return QStringLiteral("navbar.png");
}

void ThemeStyleController::setItem()
{
    const OneCustomTheme& theme = OneCustomTheme::defaultTheme();
    // A style the list does not hold selects nothing rather than another style.
    m_oStatusBarPopup->setCurrentIndex(theme.statusBarType() < m_oStatusBarPopup->count() ? theme.statusBarType() : -1);
    m_oNavBarButton->setColor(theme.navigationBarColor());
    m_oNavBarTextColor->setColor(theme.navigationBarTextColor());
    m_oToolBarButton->setColor(theme.toolbarTintColor());
    m_oToolBarTextButton->setColor(theme.toolbarTextColor());
    m_oNavBarDropView->refresh();
}

void ThemeStyleController::changeStatusBarStyle()
{
    // Index -1 leaves the stored style untouched; unlike the colour handlers, no applyTheme
    // follows.
    if (m_oStatusBarPopup->currentIndex() >= 0)
        OneCustomTheme::defaultTheme().setStatusBarType(m_oStatusBarPopup->currentIndex());
}

void ThemeStyleController::openPopover(ColorButton* well, const QColor& current,
                                       void (ThemeStyleController::*action)(const QColor&))
{
    // action is one of the four *Changed members; the lambda binds it to this controller, so one
    // helper serves every well.
    ColorPopover::shared()->showRelativeToWidget(well, current, this,
                                                 [this, action](const QColor& color) { (this->*action)(color); });
}

void ThemeStyleController::changeNavBarColor()
{
    // The popover opens on the theme's colour, since the well keeps no colour of its own.
    openPopover(m_oNavBarButton, OneCustomTheme::defaultTheme().navigationBarColor(),
                &ThemeStyleController::navBarColorChanged);
}

void ThemeStyleController::changeNavBarTextColor()
{
    openPopover(m_oNavBarTextColor, OneCustomTheme::defaultTheme().navigationBarTextColor(),
                &ThemeStyleController::navBarTextColorChanged);
}

void ThemeStyleController::changeToolBarColor()
{
    openPopover(m_oToolBarButton, OneCustomTheme::defaultTheme().toolbarTintColor(),
                &ThemeStyleController::toolBarColorChanged);
}

void ThemeStyleController::changeToolBarTextColor()
{
    openPopover(m_oToolBarTextButton, OneCustomTheme::defaultTheme().toolbarTextColor(),
                &ThemeStyleController::toolBarTextColorChanged);
}

void ThemeStyleController::navBarColorChanged(const QColor& color)
{
    // Well first, then theme, then re-applying the theme page; the other three handlers keep the
    // same order.
    m_oNavBarButton->setColor(color);
    OneCustomTheme::defaultTheme().setNavigationBarColor(color);
    themestyle::applyTheme();
}

void ThemeStyleController::navBarTextColorChanged(const QColor& color)
{
    m_oNavBarTextColor->setColor(color);
    OneCustomTheme::defaultTheme().setNavigationBarTextColor(color);
    themestyle::applyTheme();
}

void ThemeStyleController::toolBarColorChanged(const QColor& color)
{
    m_oToolBarButton->setColor(color);
    OneCustomTheme::defaultTheme().setToolbarTintColor(color);
    themestyle::applyTheme();
}

void ThemeStyleController::toolBarTextColorChanged(const QColor& color)
{
    m_oToolBarTextButton->setColor(color);
    OneCustomTheme::defaultTheme().setToolbarTextColor(color);
    themestyle::applyTheme();
}

Image ThemeStyleController::imageWidgetDropZoneImage(WidgetDropZoneImage* zone)
{
    const OneProject* project = themestyle::openProject();
    if (zone != m_oNavBarDropView || !project)
        return {};
    // The project stores the retina picture, so half its pixel size is its size in points: 640 x
    // 88 pixels shows at 320 x 44.
    const QImage pixels = project->imageWithName(navigationBarImageName());
    return pixels.isNull() ? Image() : Image(pixels, QSizeF(pixels.size()) / 2);
}

void ThemeStyleController::widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath)
{
    // Only the extension is checked, case-insensitively, so "Bar.PNG" passes; the content is
    // checked when halfSize decodes it. This runs before the zone and project checks, so a wrong
    // file is reported even with no project.
    if (QFileInfo(imagePath).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0) {
        fileFormatDoesNotMatch(zone);
        return;
    }
    OneProject* project = themestyle::openProject();
    if (zone != m_oNavBarDropView || !project)
        return;
    // The copies replace the stored pictures only once both are made, and the
    // project's own picture dropped onto the well is left as it is.
    const QTemporaryDir folder;
    QString reason;
    // The || chain stops at the first failing step, so reason holds that step's cause when the
    // alert shows it. The full-size copy is made before the half-size one.
    const QString half = themestyle::halfSize(imagePath, folder, singleResolutionImageName(), &reason);
    if (half.isEmpty() || !project->copyAndAddImageWithSrc(imagePath, navigationBarImageName(), &reason)
        || !project->copyAndAddImageWithSrc(half, singleResolutionImageName(), &reason)) {
        showInspectorAlert(Localized(QStringLiteral("THEME_NAVIGATION_BAR_IMAGE_NOT_COPIED")), reason);
        return;
    }
    OneCustomTheme& theme = OneCustomTheme::defaultTheme();
    // The theme records the single-resolution name, not the retina one.
    theme.setNavBarImageName(singleResolutionImageName());
    // The bars draw their picture instead of their colour.
    theme.setNavigationBarType(themestyle::kPictureBar);
    themestyle::applyTheme();
    announceInspectorChange(this);
}

void ThemeStyleController::deleteWidgetDropZone(WidgetDropZoneImage* zone)
{
    OneProject* project = themestyle::openProject();
    if (zone != m_oNavBarDropView || !project)
        return;
    // Both stored sizes are deleted.
    project->deleteImage(navigationBarImageName());
    project->deleteImage(singleResolutionImageName());
    OneCustomTheme& theme = OneCustomTheme::defaultTheme();
    // A picture bar the user did not choose here (a template's) stays one.
    if (!theme.navBarImageName().isEmpty() && theme.navigationBarType() == themestyle::kPictureBar)
        theme.setNavigationBarType(OneCustomTheme::defaultNavigationBarType());
    // Cleared only after the type check above, which reads this name.
    theme.setNavBarImageName({});
    // The zone is emptied directly rather than asking the data source again.
    zone->setImage(Image());
    zone->setNeedsDisplay();
    // Every page's bar drops the picture now, as a drop draws it.
    themestyle::applyTheme();
    announceInspectorChange(this);
}

void ThemeStyleController::fileFormatDoesNotMatch(WidgetDropZoneImage*)
{
    // The key passed to Localized is itself English text.
    showInspectorAlert(Localized(QStringLiteral("You must provide a PNG file.")));
}
