#pragma once

#include <QString>

// The keys of item dictionaries, shared by the feeds, the lists and cells, the
// preview screens and the shop. Each key's text is its own name, so an item
// written to a cache file by one subsystem is read by another without mapping.
#define DATA_MANAGER_KEYS(X)                                                                       \
    /* common and feed items */                                                                    \
    X(DataManagerItemRead) X(DataManagerItemUUID) X(DataManagerItemSetId) X(DataManagerItemSetName) \
    X(DataManagerItemTitle) X(DataManagerItemSubTitle) X(DataManagerItemLink) X(DataManagerItemGuid) \
    X(DataManagerItemDescription) X(DataManagerItemContentEncoded) X(DataManagerItemAuthor)        \
    X(DataManagerItemAuthorAccount) X(DataManagerItemPubDate) X(DataManagerItemDCDate)             \
    X(DataManagerItemThumbnail) X(DataManagerItemImage) X(DataManagerItemImageData)                \
    X(DataManagerItemChecksum) X(DataManagerItemTime1) X(DataManagerItemTime2)                     \
    X(DataManagerItemStatistics) X(DataManagerItemDMID) X(DataManagerItemYTVideoID)                \
    X(DataManagerItemNumberOfItems) X(DataManagerItemFavorite) X(DataManagerItemUIImage)           \
    X(DataManagerItemImageURL)                                                                     \
    /* enclosures and downloads */                                                                 \
    X(DataManagerEnclosureLength) X(DataManagerEnclosureType) X(DataManagerEnclosureURL)           \
    X(DataManagerItemDownloading) X(DataManagerItemWaitingForDownload)                             \
    X(DataManagerItemSizeDownloaded) X(DataManagerEnclosureDownloaded)                             \
    /* places and contacts */                                                                      \
    X(DataManagerItemFirstName) X(DataManagerItemLastName) X(DataManagerItemPassword)              \
    X(DataManagerItemAddress1) X(DataManagerItemAddress2) X(DataManagerItemArrondissement)         \
    X(DataManagerItemPostalCode) X(DataManagerItemCity) X(DataManagerItemPhoneNumber)              \
    X(DataManagerItemNotes) X(DataManagerItemHoraires) X(DataManagerItemMail) X(DataManagerItemWeb) \
    X(DataManagerItemFacebook) X(DataManagerItemTwitter) X(DataManagerItemLongitude)               \
    X(DataManagerItemLatitude) X(DataManagerItemLongitudeDelta) X(DataManagerItemLatitudeDelta)    \
    /* shop and catalog items */                                                                   \
    X(DataManagerItemActive) X(DataManagerItemIndex) X(DataManagerItemIndexBis)                    \
    X(DataManagerItemCategoryUUID) X(DataManagerItemDescriptionData) X(DataManagerItemDescriptionHTML) \
    X(DataManagerItemIngredientsData) X(DataManagerItemIngredientsHTML) X(DataManagerItemOptions)  \
    X(DataManagerItemPrice) X(DataManagerItemOptionsPrice) X(DataManagerItemTaxes)                 \
    X(DataManagerItemTaxRate) X(DataManagerItemSize1Label) X(DataManagerItemSize1Price)            \
    X(DataManagerItemSize2Label) X(DataManagerItemSize2Price) X(DataManagerItemSize3Label)         \
    X(DataManagerItemSize3Price) X(DataManagerItemSize4Label) X(DataManagerItemSize4Price)         \
    /* cart */                                                                                     \
    X(DataManagerCartItemSizeLabel) X(DataManagerCartUserId) X(DataManagerCartItemSubtotalPrice)   \
    X(DataManagerCartItems) X(DataManagerCartCreatedAt) X(DataManagerCartStatus)                   \
    X(DataManagerCartDelivery) X(DataManagerCartDeliveryProvider) X(DataManagerCartDeliveryTime)   \
    X(DataManagerCartDeliveryFee) X(DataManagerCartPaymentAt) X(DataManagerCartUserAddressID)      \
    X(DataManagerCartTip) X(DataManagerCartPromoCode) X(DataManagerCartPromoCodeReduction)

#define DATA_MANAGER_DECLARE_KEY(name) inline const QString name = QStringLiteral(#name);
DATA_MANAGER_KEYS(DATA_MANAGER_DECLARE_KEY)
#undef DATA_MANAGER_DECLARE_KEY
