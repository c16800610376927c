#include "Lists/CellPictureDownloads.h"

#include "Extensions/OVImageView.h"
#include "Platform/HTTPClient.h"
#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// How long a download under way that no view waits for goes on, so that a
// page filled again meanwhile takes it over.
constexpr int kKeptUnwantedMs = 2000;

QString keyOf(const QString& url, const QString& folder)
{
    return folder + QChar(0) + url;
}

} // namespace

CellPictureDownloads& CellPictureDownloads::shared()
{
    // Never destroyed: a view that goes at the program's end still tells it.
    static CellPictureDownloads* const downloads = new CellPictureDownloads;
    return *downloads;
}

void CellPictureDownloads::load(OVImageView* view, const QString& url, const QString& folder)
{
    const QString key = keyOf(url, folder);
    const auto before = m_waiting.constFind(view);
    if (before != m_waiting.cend() && before->key != key)
        dropUnwantedLater(); // the view's earlier picture may be wanted no more
    m_waiting.insert(view, {view, key});
    if (!m_watched.contains(view)) {
        m_watched.insert(view);
        QObject::connect(view, &QObject::destroyed, [this, view] {
            m_watched.remove(view);
            m_waiting.remove(view);
            dropUnwantedLater();
        });
    }
    auto running = m_downloads.find(key);
    if (running != m_downloads.end()) {
        running->views.append(view);
        return;
    }
    m_downloads.insert(key, {0, {view}});
    const quint64 connection = OVImageView::downloadPicture(url, folder, [this, key](const Image& picture, const std::optional<Error>&) {
        arrived(key, picture);
    });
    m_downloads[key].connection = connection;
}

void CellPictureDownloads::forget(OVImageView* view)
{
    if (m_waiting.remove(view))
        dropUnwantedLater();
}

void CellPictureDownloads::dropUnwantedLater()
{
    if (m_dropPosted)
        return;
    m_dropPosted = true;
    MainThread::post([this] {
        m_dropPosted = false;
        dropUnwanted();
    });
}

void CellPictureDownloads::dropUnwanted()
{
    QSet<QString> wanted;
    for (const Waiting& waiting : std::as_const(m_waiting)) {
        if (waiting.view)
            wanted.insert(waiting.key);
    }
    if (!m_clock.isValid())
        m_clock.start();
    const qint64 now = m_clock.elapsed();
    QList<quint64> unwanted;
    bool kept = false;
    for (auto it = m_downloads.begin(); it != m_downloads.end();) {
        if (wanted.contains(it.key())) {
            it->unwantedSince = -1;
            ++it;
            continue;
        }
        if (it->unwantedSince < 0)
            it->unwantedSince = now;
        if (now - it->unwantedSince < kKeptUnwantedMs && HTTPClient::shared().wentOut(it->connection)) {
            kept = true;
            ++it;
            continue;
        }
        unwanted.append(it->connection);
        it = m_downloads.erase(it);
    }
    if (kept && !std::exchange(m_lateDropPosted, true)) {
        MainThread::after(kKeptUnwantedMs, [this] {
            m_lateDropPosted = false;
            dropUnwanted();
        });
    }
    // Newest first: those still waiting for a connection go before the ones
    // under way free theirs, and none of them is sent for an instant.
    std::sort(unwanted.begin(), unwanted.end(), std::greater<>());
    for (const quint64 connection : std::as_const(unwanted))
        HTTPClient::shared().cancel(connection);
}

void CellPictureDownloads::arrived(const QString& key, const Image& picture)
{
    const QList<QPointer<OVImageView>> views = m_downloads.take(key).views;
    bool shown = false;
    for (const QPointer<OVImageView>& view : views) {
        if (!view)
            continue;
        auto waiting = m_waiting.find(view.data());
        // A view made at the address of one that went is not the one that asked.
        if (waiting == m_waiting.end() || waiting->view != view || waiting->key != key)
            continue;
        m_waiting.erase(waiting);
        if (!picture.isNull()) {
            view->setNewImage(picture);
            shown = true;
        }
    }
    // Views that went leave their entries behind; drop them now and then.
    for (auto it = m_waiting.begin(); it != m_waiting.end();)
        it = it->view ? std::next(it) : m_waiting.erase(it);
    if (shown)
        NotificationCenter::defaultCenter().post(CellPictureShownNotification);
}
