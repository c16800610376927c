#pragma once

#include "Lists/iOSListGenericDataSource.h"
#include "Modules/MyGenericView.h"
#include "Platform/Image.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <QPointer>
#include <memory>
#include <optional>

class StoreModuleBase;

// The base of the shop's preview screens. A screen holds its module and the
// list of the entries it shows, read from the module once and kept until the
// shop's entries change or the screen refreshes (the back office refreshes
// the shop's screens after every edit): a grid of a hundred thousand
// products asks for every row, and a new list at each question made its
// refresh quadratic. The rows are new dictionaries of the entry's texts and
// picture name with the module's cell styling beside them, read when asked.
//
// Lists and grids hold their source weakly, so a screen is always owned by
// a shared_ptr: the concrete screens are made with their make().
class StoreScreen : public MyGenericView,
                    public iOSListGenericDataSource,
                    public std::enable_shared_from_this<StoreScreen> {
public:
    // Which entries a screen's rows stand for, and the styling keys they carry.
    struct Rows {
        enum Entries { None, Categories, Products };
        Entries entries = None;
        bool textHidden = false; // "TextHidden", the category list only
        bool imageMode = true; // "ImageMode", all but the list under a header
    };

    // Reads the shop's entries again at the next question.
    void refresh() override;

    qint64 numberOfSourceItems() override;
    // A new item for the entry at the index; an empty one outside the entries.
    QVariantMap itemSourceAtIndex(qint32 index) override;

    StoreModuleBase* module() const;
    void setModule(StoreModuleBase* module);
    // The module's folder in the application's images folder, made when missing.
    QString cachePath() const;
    // The "Store" folder of the open project's pictures.
    static QString shopPicturesPath();
    // The shop picture of that name from the cloud shop's cache, else from
    // the project's shop folder; null when it is in neither or the name is
    // no plain file name (names come from the shop file). Decoded for a view
    // of the shown size, as a row's picture.
    static Image shopPicture(const QString& name, const QSizeF& shown);

protected:
    StoreScreen();
    explicit StoreScreen(Rows rows);
    // Stores the module and makes the page of that identifier.
    void initWithPage(StoreModuleBase* module, const QString& pageIdentifier);
    // The page's navigation title to the module's title.
    void showModuleTitle();

private:
    // The entries shown, as read at a revision of the shop.
    struct Entries {
        quint64 revision = 0;
        QList<StoreCategoryPtr> categories;
        QList<StoreProductPtr> products;
    };
    const Entries& entries();

    Rows m_rows;
    QPointer<StoreModuleBase> m_module;
    std::optional<Entries> m_entries;
};
