#pragma once

#include <QString>

// The preview's pages of the shop and of the catalogs take their rows from
// the back office when their module refreshes, and their pictures from the
// files the rows name. After an edit in the Store or Catalog tab the modules
// that show what changed refresh and the preview redraws, so the simulated
// device shows what is stored at once, without the module chosen again.
namespace BackOfficePages {

// Every shop module's pages.
void refreshShop();

// The pages of every module that shows the catalog table of that name.
void refreshCatalog(const QString& tableName);

// The catalogs were read again in place of those in memory: every catalog
// module names a catalog there (one whose catalog is gone takes the one its
// settings on disk name), and the pages and the inspector show them.
void catalogsReplaced();

}
