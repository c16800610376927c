#include "Lists/CellPictureDownloads.h"

#include "Extensions/OVImageView.h"
#include "Platform/NotificationCenter.h"

namespace {

QString keyOf(const QString& url, const QString& folder)
{
    return folder + QChar(0) + url;
}

} // namespace

CellPictureDownloads& CellPictureDownloads::shared()
{
    static CellPictureDownloads downloads;
    return downloads;
}

void CellPictureDownloads::load(OVImageView* view, const QString& url, const QString& folder)
{
    const QString key = keyOf(url, folder);
    m_waiting.insert(view, {view, key});
    auto running = m_downloads.find(key);
    if (running != m_downloads.end()) {
        running->append(view);
        return;
    }
    m_downloads.insert(key, {view});
    OVImageView::downloadPicture(url, folder, [this, key](const Image& picture, const std::optional<Error>&) {
        arrived(key, picture);
    });
}

void CellPictureDownloads::forget(OVImageView* view)
{
    m_waiting.remove(view);
}

void CellPictureDownloads::arrived(const QString& key, const Image& picture)
{
    const QList<QPointer<OVImageView>> views = m_downloads.take(key);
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
