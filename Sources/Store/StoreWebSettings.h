/*
 * Holds the web version's settings as independent fields, each with a getter and a setter and no
 * other logic. Nothing keeps the five forms of one picture in step: setting its stored file,
 * bytes, name, path or address leaves the other four unchanged. Texts and bytes are optional so
 * that absent can be told apart from empty. Stored-file handles are shared pointers that stay null
 * until set.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// The header holds ParseFile only through shared_ptr, which needs no complete type here. Code that
// calls into a file must include its full definition.
class ParseFile; // a stored file of the Parse client

// The look of the shop's web version: header texts, three switches, the style
// sheet and four pictures (header 1400x470, mobile top logo 59x23, top logo
// 190x23, browser icon), each as a stored file, bytes, file name, folder and
// address on the server.
// Entities are held through StoreWebSettingsPtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreWebSettings {
public:
    // Getters return references into the object, valid while it lives and until the matching
    // setter replaces the value.
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& titleHeader() const { return m_titleHeader; }
    void setTitleHeader(std::optional<QString> value) { m_titleHeader = std::move(value); }
    const std::optional<QString>& descriptionHeader() const { return m_descriptionHeader; }
    void setDescriptionHeader(std::optional<QString> value) { m_descriptionHeader = std::move(value); }
    // The three switches start off: a new object has all of them false until a setter runs.
    bool inProduction() const { return m_inProduction; }
    void setInProduction(bool value) { m_inProduction = value; }
    bool showImgByProduct() const { return m_showImgByProduct; }
    void setShowImgByProduct(bool value) { m_showImgByProduct = value; }
    bool categByCateg() const { return m_categByCateg; }
    void setCategByCateg(bool value) { m_categByCateg = value; }
    const std::optional<QString>& cssFilename() const { return m_cssFilename; }
    void setCssFilename(std::optional<QString> value) { m_cssFilename = std::move(value); }
    // Setters take the handle by value and move it in, so the caller and this object share the
    // same ParseFile rather than copies of it.
    const std::shared_ptr<ParseFile>& headerImage_1400_470() const { return m_headerImage_1400_470; }
    void setHeaderImage_1400_470(std::shared_ptr<ParseFile> value) { m_headerImage_1400_470 = std::move(value); }
    const std::shared_ptr<ParseFile>& logoTopMobile_59_23() const { return m_logoTopMobile_59_23; }
    void setLogoTopMobile_59_23(std::shared_ptr<ParseFile> value) { m_logoTopMobile_59_23 = std::move(value); }
    const std::shared_ptr<ParseFile>& logoTop_190_23() const { return m_logoTop_190_23; }
    void setLogoTop_190_23(std::shared_ptr<ParseFile> value) { m_logoTop_190_23 = std::move(value); }
    const std::shared_ptr<ParseFile>& iconBrowser() const { return m_iconBrowser; }
    void setIconBrowser(std::shared_ptr<ParseFile> value) { m_iconBrowser = std::move(value); }
    // The bytes are separate from the stored file above. A nullopt means no bytes were set, while
    // an empty array is a set but empty value.
    const std::optional<QByteArray>& headerImage_1400_470_image() const { return m_headerImage_1400_470_image; }
    void setHeaderImage_1400_470_image(std::optional<QByteArray> value) { m_headerImage_1400_470_image = std::move(value); }
    const std::optional<QByteArray>& logoTopMobile_59_23_image() const { return m_logoTopMobile_59_23_image; }
    void setLogoTopMobile_59_23_image(std::optional<QByteArray> value) { m_logoTopMobile_59_23_image = std::move(value); }
    const std::optional<QByteArray>& logoTop_190_23_image() const { return m_logoTop_190_23_image; }
    void setLogoTop_190_23_image(std::optional<QByteArray> value) { m_logoTop_190_23_image = std::move(value); }
    const std::optional<QByteArray>& iconBrowser_image() const { return m_iconBrowser_image; }
    void setIconBrowser_image(std::optional<QByteArray> value) { m_iconBrowser_image = std::move(value); }
    // The file name, kept apart from the bytes and from the stored file.
    const std::optional<QString>& headerImage_1400_470_imageName() const { return m_headerImage_1400_470_imageName; }
    void setHeaderImage_1400_470_imageName(std::optional<QString> value) { m_headerImage_1400_470_imageName = std::move(value); }
    const std::optional<QString>& logoTopMobile_59_23_imageName() const { return m_logoTopMobile_59_23_imageName; }
    void setLogoTopMobile_59_23_imageName(std::optional<QString> value) { m_logoTopMobile_59_23_imageName = std::move(value); }
    const std::optional<QString>& logoTop_190_23_imageName() const { return m_logoTop_190_23_imageName; }
    void setLogoTop_190_23_imageName(std::optional<QString> value) { m_logoTop_190_23_imageName = std::move(value); }
    const std::optional<QString>& iconBrowser_imageName() const { return m_iconBrowser_imageName; }
    void setIconBrowser_imageName(std::optional<QString> value) { m_iconBrowser_imageName = std::move(value); }
    // The folder of each picture, set independently of its name.
    const std::optional<QString>& headerImage_1400_470_imagePath() const { return m_headerImage_1400_470_imagePath; }
    void setHeaderImage_1400_470_imagePath(std::optional<QString> value) { m_headerImage_1400_470_imagePath = std::move(value); }
    const std::optional<QString>& logoTopMobile_59_23_imagePath() const { return m_logoTopMobile_59_23_imagePath; }
    void setLogoTopMobile_59_23_imagePath(std::optional<QString> value) { m_logoTopMobile_59_23_imagePath = std::move(value); }
    const std::optional<QString>& logoTop_190_23_imagePath() const { return m_logoTop_190_23_imagePath; }
    void setLogoTop_190_23_imagePath(std::optional<QString> value) { m_logoTop_190_23_imagePath = std::move(value); }
    const std::optional<QString>& iconBrowser_imagePath() const { return m_iconBrowser_imagePath; }
    void setIconBrowser_imagePath(std::optional<QString> value) { m_iconBrowser_imagePath = std::move(value); }
    // The address of each picture on the server, set independently of the other four forms.
    const std::optional<QString>& headerImage_1400_470_url() const { return m_headerImage_1400_470_url; }
    void setHeaderImage_1400_470_url(std::optional<QString> value) { m_headerImage_1400_470_url = std::move(value); }
    const std::optional<QString>& logoTopMobile_59_23_url() const { return m_logoTopMobile_59_23_url; }
    void setLogoTopMobile_59_23_url(std::optional<QString> value) { m_logoTopMobile_59_23_url = std::move(value); }
    const std::optional<QString>& logoTop_190_23_url() const { return m_logoTop_190_23_url; }
    void setLogoTop_190_23_url(std::optional<QString> value) { m_logoTop_190_23_url = std::move(value); }
    const std::optional<QString>& iconBrowser_url() const { return m_iconBrowser_url; }
    void setIconBrowser_url(std::optional<QString> value) { m_iconBrowser_url = std::move(value); }

private:
    std::optional<QString> m_objectId;
    std::optional<QString> m_titleHeader;
    std::optional<QString> m_descriptionHeader;
    bool m_inProduction = false;
    bool m_showImgByProduct = false;
    bool m_categByCateg = false;
    std::optional<QString> m_cssFilename;
    // A null handle means no stored file is attached to this picture.
    std::shared_ptr<ParseFile> m_headerImage_1400_470;
    std::shared_ptr<ParseFile> m_logoTopMobile_59_23;
    std::shared_ptr<ParseFile> m_logoTop_190_23;
    std::shared_ptr<ParseFile> m_iconBrowser;
    // A default of nullopt, so a new object holds no picture bytes.
    std::optional<QByteArray> m_headerImage_1400_470_image;
    std::optional<QByteArray> m_logoTopMobile_59_23_image;
    std::optional<QByteArray> m_logoTop_190_23_image;
    std::optional<QByteArray> m_iconBrowser_image;
    std::optional<QString> m_headerImage_1400_470_imageName;
    std::optional<QString> m_logoTopMobile_59_23_imageName;
    std::optional<QString> m_logoTop_190_23_imageName;
    std::optional<QString> m_iconBrowser_imageName;
    std::optional<QString> m_headerImage_1400_470_imagePath;
    std::optional<QString> m_logoTopMobile_59_23_imagePath;
    std::optional<QString> m_logoTop_190_23_imagePath;
    std::optional<QString> m_iconBrowser_imagePath;
    std::optional<QString> m_headerImage_1400_470_url;
    std::optional<QString> m_logoTopMobile_59_23_url;
    std::optional<QString> m_logoTop_190_23_url;
    std::optional<QString> m_iconBrowser_url;
};

using StoreWebSettingsPtr = std::shared_ptr<StoreWebSettings>;
