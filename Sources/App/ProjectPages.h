#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class OneProject;
class iOSView;

// How modules and the template manager reach the screens of the open
// project: the one place that knows where the open project is kept and how
// its screens are asked. Every operation accepts a null project and then
// does nothing.
namespace ProjectPages {

// The project open in the main window, or nothing.
OneProject* openProject();

// The UUIDs of the project's screens whose root carries the page identifier,
// in screen order.
QStringList pageUUIDsWithIdentifier(OneProject* project, const QString& pageIdentifier);

// Hands a page description to the project, which builds and registers its screen.
void createPage(OneProject* project, const QVariantMap& page);

// The root control of the project's screen with that UUID, or nothing.
iOSView* rootOfPage(OneProject* project, const QString& uuid);

}
