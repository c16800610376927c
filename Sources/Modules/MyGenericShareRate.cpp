#include "Modules/MyGenericShareRate.h"

#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Canvas/iOSSimpleView.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/ImageExtensions.h"
#include "Modules/ModuleShareRate.h"
#include "Modules/ModuleSplashscreen.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSLabel.h"

const QString MyGenericShareRate::versionText = QStringLiteral("version 2.0.0 (build 180)");

namespace {

// The app icon's project image, from the splash-screen module; null without one.
Image appIcon(const OneProject* project)
{
    // Each link of the chain may be null: no window, no template manager or no splash-screen
    // module all end in an empty image.
    const WorkspaceLink* window = WorkspaceLink::shared();
    const TemplateManager* manager = window ? window->templateManager() : nullptr;
    const OneModulePtr module = manager ? manager->moduleWithUUID(QStringLiteral("UUID-SplashScreen")) : nullptr;
    // A module of another kind casts to null and so also gives an empty image.
    const auto* splash = dynamic_cast<const ModuleSplashscreen*>(module.get());
    if (!splash || !project || splash->iconName().isEmpty())
        return {};
    const QImage pixels = project->imageWithName(splash->iconName());
    if (pixels.isNull())
        return {};
    // The project's picture is scaled to 128 by 128 before it is shown.
    return ImageExtensions::resizedImage(Image(pixels), QSizeF(128, 128));
}

// A control that is missing or is not a label is left as the template has it.
void setLabel(iOSView* content, const QString& identifier, const QString& title)
{
    auto* label = dynamic_cast<iOSLabel*>(content->viewWithIdentifier(identifier));
    if (!label)
        return;
    label->setTitle(title);
    label->refresh();
}

}

void MyGenericShareRate::initWithModule(OneModule* module)
{
    m_module = module;
    setModuleUUID(module->UUID());
    setPageMain(createView(module->mainPageIdentifier()));
}

void MyGenericShareRate::refresh()
{
    MyGenericView::refresh();
    iOSSimpleView* root = pageRoot();
    if (!root)
        return;
    // The header title is set before the content lookup, so it shows even when the scroll view is
    // missing.
    showHeaderTitle(m_module->title());
    iOSView* scroll = root->viewWithIdentifier(QStringLiteral("ScrollView"));
    iOSView* content = scroll ? scroll->viewWithIdentifier(QStringLiteral("CustomView")) : nullptr;
    if (!content)
        return;
    const OneProject* project = OneModule::openProject();
    if (auto* icon = dynamic_cast<iOSImageView*>(content->viewWithIdentifier(QStringLiteral("IconImage"))))
        icon->setNewImage(appIcon(project));
    // Without an open project the app name label gets an empty text.
    setLabel(content, QStringLiteral("LabelAppName"), project ? project->appName() : QString());
    setLabel(content, QStringLiteral("LabelVersion"), versionText);
    if (const auto* shareRate = dynamic_cast<const ModuleShareRate*>(m_module))
        setLabel(content, QStringLiteral("LabelCopyright"), shareRate->copyright());
}
