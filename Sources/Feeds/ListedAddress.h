#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

// The address of the feed whose items a manager lists, written in its cache
// file beside them: a module's cache folder is named by its UUID, which the
// modules of other projects share. The items of an address stay listed while
// it is fetched again and after a fetch that fails (offline, the host down),
// as the cache holds them; another address's go before it is fetched, and an
// address typed again after another lists what the cache still holds of it.
class ListedAddress {
public:
    explicit ListedAddress(const QString& address)
        : m_address(address)
    {
    }

    // The cache file's items, which came from the address written with them.
    // Those of a cache written before it kept one count as `unaddressed`'s;
    // without it they are no address's, and none are read.
    QVariantList read(const QString& path, const std::optional<QString>& unaddressed);
    // Writes the first FeedCache::MaxItems items with their address; false
    // when the file could not be written.
    bool write(const QString& path, const QVariantList& items) const;
    // Before a fetch of `address`, when the listed items are another
    // address's: the items to list instead, those of the cache file at `path`
    // when they are `address`'s, else none. Nothing when the listed items are
    // `address`'s already. The list counts as this address's from then on.
    std::optional<QVariantList> leaveFor(const QString& path, const QString& address);

private:
    QString m_address;
};
