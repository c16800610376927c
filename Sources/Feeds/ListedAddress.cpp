/*
 * Keeps the address that a feed's cached items belong to and stores it in the same cache root as
 * the items. This lets read, write and leaveFor tell whether the cached items match the address
 * being listed. leaveFor switches the remembered address before it checks the file, so the next
 * write labels the items with the new address.
 */
#include "Feeds/ListedAddress.h"

#include "Feeds/FeedCache.h"

namespace {
namespace listedaddress {

const QString kItemsKey = QStringLiteral("items");
const QString kAddressKey = QStringLiteral("address");

} // namespace listedaddress
}

QVariantList ListedAddress::read(const QString& path, const std::optional<QString>& unaddressed)
{
    const QVariantMap root = FeedCache::readRoot(path);
    const auto written = root.constFind(listedaddress::kAddressKey);
    // Without an address key and without a fallback, the address is cleared and no items are
    // returned, so nothing in the file is credited to any address.
    if (written == root.cend() && !unaddressed) {
        m_address.clear();
        return {};
    }
    m_address = written != root.cend() ? written->toString() : *unaddressed;
    return FeedCache::itemsOf(root, listedaddress::kItemsKey);
}

bool ListedAddress::write(const QString& path, const QVariantList& items) const
{
    return FeedCache::writeRoot(path, QVariantMap{{listedaddress::kItemsKey, items.mid(0, FeedCache::MaxItems)},
                                                  {listedaddress::kAddressKey, m_address}});
}

std::optional<QVariantList> ListedAddress::leaveFor(const QString& path, const QString& address)
{
    if (address == m_address)
        return std::nullopt;
    m_address = address;
    // A cache written before it kept an address is only the first address's.
    const QVariantMap root = path.isEmpty() ? QVariantMap() : FeedCache::readRoot(path);
    const QVariant written = root.value(listedaddress::kAddressKey);
    if (written.typeId() != QMetaType::QString || written.toString() != address)
        return QVariantList();
    return FeedCache::itemsOf(root, listedaddress::kItemsKey);
}
