#pragma once

#include "Lists/iOSListGenericDataSource.h"

// What a record grid asks its preview screen for: the same two questions as
// a list's (the count, then each item), so a shop screen that shows its
// records as a list or as a grid answers both with one object. Held weakly.
using iOSGridGenericViewDataSource = iOSListGenericDataSource;
