#include "Feeds/ListedAddress.h"

#include "Feeds/FeedCache.h"

namespace {
namespace listedaddress {

const QString kItemsKey = QStringLiteral("items");
const QString kAddressKey = QStringLiteral("address");

} // namespace listedaddress
}

QVariantList ListedAddress::read(const QString& path, const QString& address)
{
    const QVariantMap root = FeedCache::readRoot(path);
    m_address = root.value(listedaddress::kAddressKey, address).toString();
    return FeedCache::itemsOf(root, listedaddress::kItemsKey);
}

bool ListedAddress::write(const QString& path, const QVariantList& items) const
{
    return FeedCache::writeRoot(path, QVariantMap{{listedaddress::kItemsKey, items.mid(0, FeedCache::MaxItems)},
                                                  {listedaddress::kAddressKey, m_address}});
}

bool ListedAddress::leaveFor(const QString& address)
{
    if (address == m_address)
        return false;
    m_address = address;
    return true;
}
