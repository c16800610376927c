#pragma once

#include "Design/PageTemplateView.h"

#include <QString>
#include <memory>

// The catalogue of page-layout and cell-style thumbnails. Every call builds a
// new 104 x 154 thumbnail carrying the identifier it is given (the two
// Twitter cell styles carry a tag instead); nothing is cached.
class PageTemplates {
public:
    static std::shared_ptr<PageTemplateView> pageLayoutGrid(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageLayoutList(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageLayoutListWithHeader(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageLayoutSlide(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageSlideProduct(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageStoreListWithHeader(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageSlideProductFullscreen(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageSlideProductHalfPage(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageGridCatalogCategory_1(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageGridCatalogCategory_2(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageGridCatalogCategory_3(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageListCatalogCategory_1(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageListCatalogCategory_2(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageListCatalogCategory_3(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageNews_Type_1(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageNews_Type_2(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageNews_Type_3(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageNews_Type_4(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageGridPhotosSets(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageListPhotosSets(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageVideos_Type_1(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageVideos_Type_2(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageVideos_Type_3(const QString& identifier);
    static std::shared_ptr<PageTemplateView> pageTwitter_Type_1(qint64 tag);
    static std::shared_ptr<PageTemplateView> pageTwitter_Type_2(qint64 tag);
};
