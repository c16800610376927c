#pragma once

#include <QtGlobal>

// Which project the shared models (the local shop, the catalog database, the
// cloud clients and caches) belong to. The number goes up each time the
// window's project leaves them; a request notes it when it goes out, and its
// answer touches nothing once the number has moved on, however late it comes.
//
// Main thread only.
namespace ProjectGeneration {

quint64 current();

// Whether an answer to a request sent at that generation still concerns the project that asked.
bool isCurrent(quint64 generation);

// The window's project leaves the shared models (another one opens, or none).
void advance();

}
