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
// failures() lists them once the push has finished.
class ParseSDKManager {
public:
    struct Failure {
        std::optional<QString> name;
        Error error;
    };

    static ParseSDKManager& sharedManager();

    // Starts over with the local shop's categories and products. With nothing
    // to push, pushDidFinish is sent before this returns.
    void firstPush();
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
};
