#include "Platform/OutsideServices.h"

#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/ResourceLocator.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

namespace {
namespace outsideservices {

using Setting = OutsideServices::Setting;

struct Entry {
    Setting setting;
    const char* service;
    const char* key;
    bool address;
};

constexpr Entry kEntries[] = {
    {Setting::FiveHundredPxEndpoint, "500px", "Endpoint", true},
    {Setting::FiveHundredPxConsumerKey, "500px", "ConsumerKey", false},
    {Setting::InstagramEndpoint, "Instagram", "Endpoint", true},
    {Setting::InstagramAuthorizeEndpoint, "Instagram", "AuthorizeEndpoint", true},
    {Setting::InstagramClientID, "Instagram", "ClientID", false},
    {Setting::FlickrEndpoint, "Flickr", "Endpoint", true},
    {Setting::FlickrAPIKey, "Flickr", "APIKey", false},
    {Setting::FlickrSampleAccount, "Flickr", "SampleAccount", false},
    {Setting::OpenWeatherMapEndpoint, "OpenWeatherMap", "Endpoint", true},
    {Setting::OpenWeatherMapAPIKey, "OpenWeatherMap", "APIKey", false},
    {Setting::SoundCloudEndpoint, "SoundCloud", "Endpoint", true},
    {Setting::SoundCloudClientID, "SoundCloud", "ClientID", false},
    {Setting::SoundCloudClientSecret, "SoundCloud", "ClientSecret", false},
    {Setting::iTunesLookupEndpoint, "iTunes", "LookupEndpoint", true},
    {Setting::iTunesSearchEndpoint, "iTunes", "SearchEndpoint", true},
    {Setting::GeoNamesEndpoint, "GeoNames", "Endpoint", true},
    {Setting::GeoNamesAccount, "GeoNames", "Account", false},
    {Setting::GeocoderEndpoint, "Geocoder", "Endpoint", true},
    {Setting::MapTilesURLTemplate, "MapTiles", "URLTemplate", true},
    {Setting::UploadHost, "Upload", "Host", false},
    {Setting::UploadPort, "Upload", "Port", false},
    {Setting::UploadUser, "Upload", "User", false},
    {Setting::UploadKeyFile, "Upload", "KeyFile", false},
    {Setting::ScreenshotsHost, "Screenshots", "Host", false},
    {Setting::ScreenshotsPort, "Screenshots", "Port", false},
    {Setting::ScreenshotsUser, "Screenshots", "User", false},
    {Setting::ScreenshotsKeyFile, "Screenshots", "KeyFile", false},
    {Setting::MakerWebAPIHost, "Orvalis", "WebAPIHost", false},
    {Setting::MakerStoreHost, "Orvalis", "StoreHost", false},
    {Setting::MakerWebSiteHost, "Orvalis", "WebSiteHost", false},
};

const Entry& entry(Setting setting)
{
    for (const Entry& e : kEntries)
        if (e.setting == setting)
            return e;
    Q_UNREACHABLE();
}

constexpr auto kFileName = "OutsideServices.json";

// A settings file as an object of services; a broken file counts as empty and
// says so once per change, without echoing its content (it holds keys).
QJsonObject readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        logLine(QStringLiteral("%1 is not a JSON object; its settings are ignored").arg(path));
        return {};
    }
    return document.object();
}

// What the layers give, made again only when the user's file or the
// environment changed (a stat per call keeps edits live without a restart).
class Layers {
public:
    QString value(const Entry& e)
    {
        QMutexLocker lock(&m_mutex);
        refresh();
        return m_merged.value(e.service).toObject().value(e.key).toString().trimmed();
    }

    // Whether a setting's fault is reported for the first time since the
    // files last changed: a page asks again at every refresh.
    bool firstReport(const Entry& e, int code)
    {
        QMutexLocker lock(&m_mutex);
        const QString fault = QString::fromLatin1(e.service) + QLatin1Char('/') + QString::fromLatin1(e.key)
            + QLatin1Char('/') + QString::number(code);
        if (m_reported.contains(fault))
            return false;
        m_reported.insert(fault);
        return true;
    }

private:
    void refresh()
    {
        const QString path = OutsideServices::userFilePath();
        const QFileInfo info(path);
        const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
        const qint64 size = info.exists() ? info.size() : -1;
        if (m_loaded && path == m_path && modified == m_modified && size == m_size)
            return;
        if (!m_defaultsLoaded) {
            const QString shipped = ResourceLocator::shared().pathForResource(kFileName);
            if (shipped.isEmpty())
                logLine(QStringLiteral("OutsideServices.json missing: the outside services have no address"));
            m_defaults = readFile(shipped);
            m_defaultsLoaded = true;
        }
        m_merged = m_defaults;
        m_reported.clear();
        const QJsonObject user = readFile(path);
        for (auto service = user.begin(); service != user.end(); ++service) {
            QJsonObject values = m_merged.value(service.key()).toObject();
            const QJsonObject given = service.value().toObject();
            for (auto value = given.begin(); value != given.end(); ++value)
                if (value.value().isString())
                    values.insert(value.key(), value.value());
            m_merged.insert(service.key(), values);
        }
        m_path = path;
        m_modified = modified;
        m_size = size;
        m_loaded = true;
    }

    QMutex m_mutex;
    bool m_loaded = false;
    bool m_defaultsLoaded = false;
    QJsonObject m_defaults;
    QJsonObject m_merged;
    QSet<QString> m_reported;
    QString m_path;
    QDateTime m_modified;
    qint64 m_size = -1;
};

Layers& layers()
{
    static Layers instance;
    return instance;
}

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// https anywhere; http only to this machine (tests and local tile servers).
bool isSecureAddress(const QString& text)
{
    const QUrl url(text);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopback(url.host()));
}

QString settingText(const Entry& e, const char* textKey)
{
    return Localized(textKey).arg(QString::fromLatin1(e.service), QString::fromLatin1(e.key),
                                  OutsideServices::userFilePathForDisplay());
}

// A person cannot act on a key's name or a file's path: the error says what
// the service's state means for them, and the log says what to change where.
Error settingError(const Entry& e, int code)
{
    const bool missing = code == OutsideServices::MissingSettingCode;
    if (layers().firstReport(e, code))
        logLine(QStringLiteral("Outside service not set up: %1 %2")
                    .arg(settingText(e, "OutsideServiceSettingPlace"),
                         missing ? QStringLiteral("is empty") : QStringLiteral("is not an https address")));
    return Error{OutsideServices::ErrorDomain, code,
                 Localized(missing ? "OutsideServiceNotSetUp" : "OutsideServiceSetUpWrongly")};
}

} // namespace outsideservices
}

QString OutsideServices::value(Setting setting)
{
    return outsideservices::layers().value(outsideservices::entry(setting));
}

std::optional<QString> OutsideServices::require(Setting setting, Error* error)
{
    const outsideservices::Entry& e = outsideservices::entry(setting);
    const QString text = outsideservices::layers().value(e);
    std::optional<Error> failure;
    if (text.isEmpty())
        failure = outsideservices::settingError(e, MissingSettingCode);
    else if (e.address && !outsideservices::isSecureAddress(text))
        failure = outsideservices::settingError(e, InsecureAddressCode);
    if (failure) {
        if (error)
            *error = *failure;
        return std::nullopt;
    }
    return text;
}

std::optional<QUrl> OutsideServices::url(Setting endpoint, const QString& encodedPath, Error* error)
{
    const std::optional<QString> base = require(endpoint, error);
    if (!base)
        return std::nullopt;
    QString text = *base;
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    if (!encodedPath.isEmpty() && !encodedPath.startsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return QUrl::fromEncoded((text + encodedPath).toUtf8(), QUrl::StrictMode);
}

QString OutsideServices::pathSegment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString OutsideServices::serviceName(Setting setting)
{
    return QString::fromLatin1(outsideservices::entry(setting).service);
}

QString OutsideServices::keyName(Setting setting)
{
    return QString::fromLatin1(outsideservices::entry(setting).key);
}

QString OutsideServices::userFilePathForDisplay()
{
    const QString path = QDir::cleanPath(userFilePath());
    const QString home = QDir::cleanPath(QDir::homePath());
    if (!home.isEmpty() && home != QLatin1String("/") && path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

QString OutsideServices::settingPlaceText(Setting setting)
{
    return outsideservices::settingText(outsideservices::entry(setting), "OutsideServiceSettingPlace");
}

QString OutsideServices::userFilePath()
{
    const QString fromEnv = qEnvironmentVariable("ORVALIS_OUTSIDE_SERVICES").trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Orvalis/") + QLatin1String(outsideservices::kFileName));
}
