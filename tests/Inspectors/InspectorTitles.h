#pragma once

#include <QMap>
#include <QString>

// The English title of the section each builder adds (the builders of the
// simple inspectors take theirs as an argument). "setStoreLayout" and
// "setCatalogLayout" stand for the longer setStore and setCatalog.
inline const QMap<QString, QString> kSectionTitles{
    {"setMenuItem", "Background"},
    {"setBackground", "Configure Background"},
    {"setPageIdentifierTemplate", "Select a page template"},
    {"setPageHeaderTemplate", "Select an header"},
    {"setPageBlockTemplate", "Select a page template"},
    {"setPageCellClassTemplate", "Select a page template"},
    {"setTextUtilities", "Content"},
    {"setPrestashop", "Prestashop"},
    {"setStore", "Store"},
    {"setStoreLayout", "Store Design"},
    {"setCatalog", "Catalog"},
    {"setCatalogLayout", "Catalog Design"},
    {"setContact", "Contact"},
    {"setHeader", "Header"},
    {"setInstagram", "Configure Instagram"},
    {"setITunes", "Configure iTunes"},
    {"setMapLocation", "Set your default location"},
    {"setNewsLayout", "Configure the pages layout"},
    {"setPodcasts", "Configure your podcast"},
    {"setFlickr", "Configure Flickr"},
    {"setQuickLinks", "Quick Links"},
    {"setFacebook", "Configure your Facebook account"},
    {"setShareRate", "Configure About"},
    {"setSoundCloud", "Configure SoundCloud"},
    {"setTwitter", "Configure Twitter"},
    {"setWeather", "Configure Weather"},
    {"setWebBrowser", "Configure Web Browser"},
    {"setWebContent", "WebContent"},
    {"setWordPress", "Configure Wordpress"},
    {"setWordPressCategory", "WordPress Category"},
    {"setAboutContent", "Content"},
};
