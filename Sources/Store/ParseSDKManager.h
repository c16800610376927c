#pragma once

#include "Platform/Error.h"
#include "Store/ParseSDKManagerDelegate.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

// Pushes the open project's local shop to the cloud catalogue of the store
// server: every local category, then every local product, one create call at
// a time, each started on a later turn of the main loop once the one before
// was answered. The local shop's own entities are changed in place (their
// objectId becomes the cloud id, their imagePath the project's store picture
// folder) and its maps are filed again under the new ids when the push ends.
//
// A product is sent with its category's cloud id: categories are remembered
// under their local id, which is how a local product names its category.
// A product whose category did not reach the cloud is held back (the cloud
// would file it under an id it does not know) and counts as failed.
// A failed create is logged and told to the delegate, and the push goes on;
// failures() lists them once the push has finished. cancel() stops the push
// once the request in flight has been answered; what was pushed by then is
// filed under its cloud id as at a normal end.
//
// The create call carries no price, no description and no place in the
// category: a created product that has any of them is completed with the
// cloud product update. A product whose update failed
// is in the cloud but unfinished, and counts as failed.
//
// What was not sent (failed, held back, or not reached after a cancel), and
// what was not completed, is noted in the project's shop, which keeps it in
// its file: pushRest() sends only that (an unfinished product gets its update
// again, never a second create), so a push that failed part-way is completed
// without sending any record twice, in this session or a later one. The
// shop's file notes it from the push's start on (LocalStore::startPush), and
// each record as its create goes out and as the cloud takes it, so a program
// ended midway loses nothing either, nor makes a record twice. A note that cannot be written stops the push, which is told as a
// failure of that record.
class ParseSDKManager {
public:
    struct Failure {
        std::optional<QString> name;
        Error error;
    };

    static ParseSDKManager& sharedManager();

    static inline const QString ErrorDomain = QStringLiteral("ParseSDKManager");
    static constexpr int BusyCode = 1;
    static constexpr int NoProjectCode = 2;
    static constexpr int NotNotedCode = 3;

    // Starts over with the local shop's categories and products. With nothing
    // to push, pushDidFinish is sent before this returns. Refused with the
    // reason, nothing sent: while another push runs, when a record has a
    // picture but the project's picture folder is not known, and when the
    // shop's file could not note the push's start.
    std::optional<Error> firstPush();
    // Why firstPush would be refused now for another push running or the
    // pictures' folder, or nothing; the shop's file is LocalStore::pushRefusal's.
    std::optional<Error> firstPushRefusal() const;
    // Sends what the project's shop notes as left by a push (LocalStore::
    // unsentIds, incompleteIds), as the shop holds it now, categories first;
    // the push may be one of an earlier session. Refused (false) while a push
    // runs or when nothing is left, and when the shop's file could not note
    // the push's start: refused then says why. Where the online store is read
    // first (uncertainIds), that refusal comes as a failure before the end.
    bool pushRest(std::optional<Error>* refused = nullptr);
    // Whether the project's shop notes anything a push left.
    static bool hasRest();
    // A record whose create call may have reached the online store
    // (LocalStore::uncertainIds) takes the record of these lists the shop does
    // not know yet that has the name (and, for a product, the category) its
    // create carried (LocalStore::sentAs), though the user renamed or moved
    // it since: its id, the rest of its record still to be written (a
    // category renamed since is incomplete until its update). Each listed
    // record is taken once, by the shop's records in the order of their ids.
    // Nothing while a push runs.
    static void takeUncertain(const QList<StoreCategoryPtr>& categories, const QList<StoreProductPtr>& products);
    // The records of the last push that did not reach the cloud.
    const QList<StoreCategoryPtr>& unsentCategories() const { return m_unsentCategories; }
    const QList<StoreProductPtr>& unsentItems() const { return m_unsentItems; }
    // Products created in the cloud whose price and description were not written.
    const QList<StoreProductPtr>& unfinishedItems() const { return m_unfinishedItems; }
    // Categories found in the cloud after a lost answer whose later name was not written.
    const QList<StoreCategoryPtr>& unfinishedCategories() const { return m_unfinishedCategories; }
    // The whole shop the first push started with.
    int shopCategoryCount() const { return int(m_shopCategories.size()); }
    int shopItemCount() const { return int(m_shopItems.size()); }
    // Stops the running push after the request in flight; pushDidFinish
    // follows its answer.
    void cancel();
    bool isPushing() const { return m_running; }
    // Whether the shop of the last push belongs to the window's project still.
    bool pushedShopIsCurrent() const;
    bool wasCancelled() const { return m_cancelled; }

    // The record being sent, for status lines: whether it is a category, its
    // number from 1 (counted again for the products) and the number of its kind.
    bool pushingCategories() const { return m_pushingCategories; }
    int pushIndex() const { return m_index; }
    int pushCount() const { return m_pushingCategories ? m_runCategories : m_runItems; }
    void pushNextCategory();
    void pushNextItem();

    // JPEG data (quality 80) of at most maximumBytes: the picture itself when
    // small enough, else the first of the scales 0.95, 0.90 ... 0.05 whose
    // JPEG fits. Nothing when even the smallest scale does not fit.
    static constexpr qsizetype MaximumImageBytes = 90000;
    static std::optional<QByteArray> dataFromImage(const QImage& image, qsizetype maximumBytes = MaximumImageBytes);

    std::shared_ptr<ParseSDKManagerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<ParseSDKManagerDelegate>& delegate) { m_delegate = delegate; }

    const QMap<QString, StoreCategoryPtr>& allParseCategories() const { return m_pushedCategories; }
    const QList<Failure>& failures() const { return m_failures; }

private:
    ParseSDKManager() = default;
    std::optional<Error> run();
    // A record the cloud took, noted in the project's files (or why not):
    // whether the note is there; if not, the push stops.
    bool noted(const std::optional<QString>& name, const std::optional<QString>& failure);
    // A create call goes out only once the project's files note it, with the
    // name (and category) it carries: a stop before its answer is noted
    // leaves the record uncertain, looked for in the online store under
    // those before it is made again. Not noted, it is not sent.
    bool noteSending(const std::optional<QString>& name, const std::optional<QString>& id,
                     const std::optional<QString>& categoryId = std::nullopt);
    // pushRest once what may have reached the online store was looked for there.
    bool sendRest(std::optional<Error>* refused);
    void readUncertain(bool categories, bool products);
    // Why a record of the shop's uncertain ones is not made: the online
    // store's lists could not be read. Nothing for any other record.
    std::optional<Error> unchecked(const std::optional<QString>& id) const;
    void noteUncertain(const std::optional<QString>& id, const Error& error);
    bool categoryWasNotSent(const StoreProductPtr& product) const;
    void completeItem(const StoreProductPtr& product);
    void completeCategory(const StoreCategoryPtr& category);
    void fail(const std::optional<QString>& name, const Error& error, const QString& logFormat);
    void finish();
    // Cancelled, or the pushed shop's project has left the window.
    bool stopping() const;
    // The project's shop picture folder as it is now: a first save moves a
    // new project, and its pushed shop with it, while the push runs.
    static QString picturesFolder();
    void pointAtPushedCategory(const StoreProductPtr& product) const;

    // Pushed categories under their local id.
    QMap<QString, StoreCategoryPtr> m_pushedCategories;
    QList<StoreCategoryPtr> m_allCategories;
    QList<StoreProductPtr> m_allItems;
    // The whole shop, to file it again under the cloud ids at the end.
    QList<StoreCategoryPtr> m_shopCategories;
    QList<StoreProductPtr> m_shopItems;
    // The project that shop belongs to: once it has left, the push stops and
    // its end touches the shop of none other.
    quint64 m_shopGeneration = 0;
    std::weak_ptr<ParseSDKManagerDelegate> m_delegate;
    QList<Failure> m_failures;
    QList<StoreCategoryPtr> m_unsentCategories;
    QList<StoreProductPtr> m_unsentItems;
    QList<StoreProductPtr> m_unfinishedItems;
    QList<StoreCategoryPtr> m_unfinishedCategories;
    // Records of this run the cloud already holds: only their update is due.
    QList<StoreProductPtr> m_createdItems;
    QList<StoreCategoryPtr> m_createdCategories;
    // The ids of this run's records that may be in the online store though
    // they count as not sent, and why the online store's lists were not read.
    QSet<QString> m_uncertainIds;
    std::optional<Error> m_unchecked;
    int m_runCategories = 0;
    int m_runItems = 0;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_pushingCategories = true;
    int m_index = 0;
};
