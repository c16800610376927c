#pragma once

#include "Platform/Error.h"
#include "Store/ParseSDKManagerDelegate.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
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
// A failed create is logged and told to the delegate, and the push goes on;
// failures() lists them once the push has finished. cancel() stops the push
// once the request in flight has been answered; what was pushed by then is
// filed under its cloud id as at a normal end.
class ParseSDKManager {
public:
    struct Failure {
        std::optional<QString> name;
        Error error;
    };

    static ParseSDKManager& sharedManager();

    // Starts over with the local shop's categories and products. With nothing
    // to push, pushDidFinish is sent before this returns. Refused (false)
    // while another push runs.
    bool firstPush();
    // Stops the running push after the request in flight; pushDidFinish
    // follows its answer.
    void cancel();
    bool isPushing() const { return m_running; }
    bool wasCancelled() const { return m_cancelled; }

    // The record being sent, for status lines: whether it is a category, its
    // number from 1 (counted again for the products) and the number of its kind.
    bool pushingCategories() const { return m_pushingCategories; }
    int pushIndex() const { return m_index; }
    int pushCount() const { return m_pushingCategories ? int(m_shopCategories.size()) : int(m_shopItems.size()); }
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
    void fail(const std::optional<QString>& name, const Error& error, const QString& logFormat);
    void finish();
    void pointAtPushedCategory(const StoreProductPtr& product) const;

    // Pushed categories under their local id.
    QMap<QString, StoreCategoryPtr> m_pushedCategories;
    QList<StoreCategoryPtr> m_allCategories;
    QList<StoreProductPtr> m_allItems;
    // The whole shop, to file it again under the cloud ids at the end.
    QList<StoreCategoryPtr> m_shopCategories;
    QList<StoreProductPtr> m_shopItems;
    QString m_imagesPath;
    std::weak_ptr<ParseSDKManagerDelegate> m_delegate;
    QList<Failure> m_failures;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_pushingCategories = true;
    int m_index = 0;
};
