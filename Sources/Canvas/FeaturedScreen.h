#pragma once

#include <QString>

class BasicView;

// Lays a page template on a fresh screen. A page template is a property list
// among the application's resources: the screen's identifier, its header and
// background settings, and its controls under "Items".
namespace FeaturedScreen {

// Fills screen from the page template fileName ("ScreenNews.xml"). A template
// that cannot be read logs "File <name> not found" and leaves the screen as it is.
void createScreen(const QString& fileName, BasicView* screen);

}
