#include "Widgets/WidgetClasses.h"

#include "Widgets/iOSActivity.h"
#include "Widgets/iOSBlurredView.h"
#include "Widgets/iOSButton.h"
#include "Widgets/iOSButtonContact.h"
#include "Widgets/iOSButtonCustom.h"
#include "Widgets/iOSButtonFlat.h"
#include "Widgets/iOSButtonFullWidth.h"
#include "Widgets/iOSButtonImage.h"
#include "Widgets/iOSButtonLarge.h"
#include "Widgets/iOSButtonStandard.h"
#include "Widgets/iOSFacebookFeed.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSLabel.h"
#include "Widgets/iOSMapView.h"
#include "Widgets/iOSOpenGLView.h"
#include "Widgets/iOSPhotosViewer.h"
#include "Widgets/iOSProgress.h"
#include "Widgets/iOSProgressBar.h"
#include "Widgets/iOSRichText.h"
#include "Widgets/iOSScrollableSegment.h"
#include "Widgets/iOSSearchBar.h"
#include "Widgets/iOSSegmentedControl.h"
#include "Widgets/iOSSlider.h"
#include "Widgets/iOSSwitch.h"
#include "Widgets/iOSTextField.h"
#include "Widgets/iOSTextView.h"
#include "Widgets/iOSTweetBar.h"
#include "Widgets/iOSTweetView.h"
#include "Widgets/iOSUserBadge.h"
#include "Widgets/iOSWebContent.h"
#include "Widgets/iOSWebView.h"

namespace {
namespace registrars {

// Made when the library loads: the canvas makes this folder's controls by name.
const CanvasClassesRegistrar widgetControls(registerWidgetClasses);

} // namespace registrars
} // namespace

void registerWidgetClasses(iOSViewRegistry& registry)
{
    registerControl<iOSActivity>(registry, QStringLiteral("iOSActivity"));
    registerControl<iOSBlurredView>(registry, QStringLiteral("iOSBlurredView"));
    registerControl<iOSButton>(registry, QStringLiteral("iOSButton"));
    registerControl<iOSButtonContact>(registry, QStringLiteral("iOSButtonContact"));
    registerControl<iOSButtonCustom>(registry, QStringLiteral("iOSButtonCustom"));
    registerControl<iOSButtonFlat>(registry, QStringLiteral("iOSButtonFlat"));
    registerControl<iOSButtonFullWidth>(registry, QStringLiteral("iOSButtonFullWidth"));
    registerControl<iOSButtonImage>(registry, QStringLiteral("iOSButtonImage"));
    registerControl<iOSButtonLarge>(registry, QStringLiteral("iOSButtonLarge"));
    registerControl<iOSButtonStandard>(registry, QStringLiteral("iOSButtonStandard"));
    registerControl<iOSFacebookFeed>(registry, QStringLiteral("iOSFacebookFeed"));
    registerControl<iOSImageView>(registry, QStringLiteral("iOSImageView"));
    registerControl<iOSLabel>(registry, QStringLiteral("iOSLabel"));
    registerControl<iOSMapView>(registry, QStringLiteral("iOSMapView"));
    registerControl<iOSOpenGLView>(registry, QStringLiteral("iOSOpenGLView"));
    registerControl<iOSPhotosViewer>(registry, QStringLiteral("iOSPhotosViewer"));
    registerControl<iOSProgress>(registry, QStringLiteral("iOSProgress"));
    registerControl<iOSProgressBar>(registry, QStringLiteral("iOSProgressBar"));
    registerControl<iOSRichText>(registry, QStringLiteral("iOSRichText"));
    registerControl<iOSScrollableSegment>(registry, QStringLiteral("iOSScrollableSegment"));
    registerControl<iOSSearchBar>(registry, QStringLiteral("iOSSearchBar"));
    registerControl<iOSSegmentedControl>(registry, QStringLiteral("iOSSegmentedControl"));
    registerControl<iOSSlider>(registry, QStringLiteral("iOSSlider"));
    registerControl<iOSSwitch>(registry, QStringLiteral("iOSSwitch"));
    registerControl<iOSTextField>(registry, QStringLiteral("iOSTextField"));
    registerControl<iOSTextView>(registry, QStringLiteral("iOSTextView"));
    registerControl<iOSTweetBar>(registry, QStringLiteral("iOSTweetBar"));
    registerControl<iOSTweetView>(registry, QStringLiteral("iOSTweetView"));
    registerControl<iOSUserBadge>(registry, QStringLiteral("iOSUserBadge"));
    registerControl<iOSWebContent>(registry, QStringLiteral("iOSWebContent"));
    registerControl<iOSWebView>(registry, QStringLiteral("iOSWebView"));
}
