#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

class OVImageView;

// Posted once a picture that arrived is shown in at least one waiting view:
// pictures taken of a page (the menus') hold the row pictures only when taken again.
inline const QString CellPictureShownNotification = QStringLiteral("CellPictureShownNotification");

// The downloads of the template cells' pictures. Lists rebuild their rows at
// every refresh, so a row may go while its picture is on the way; the
// download belongs here, not to the view that asked, storing the picture in
// its cache folder. There is one download per address and folder, however
// many views ask; each view still waiting for that address when it arrives
// shows the picture. A download that no view waits for any more once the
// loop has turned (a rebuilt page asks again within its rebuild) is
// cancelled: it would only hold a connection to its host. One already sent
// is kept a moment first, as a page emptied while its feed is fetched asks
// for the same pictures when the feed comes: cancelling it would close its
// connection and ask for the picture again on a new one.
class CellPictureDownloads {
public:
    static CellPictureDownloads& shared();

    // Shows the picture of url in view when it has arrived and been stored in
    // folder, unless the view was given something else to show meanwhile.
    void load(OVImageView* view, const QString& url, const QString& folder);
    // The view waits for nothing any more (it shows a cached picture, a
    // placeholder or no picture).
    void forget(OVImageView* view);

    // Downloads still running.
    int running() const { return int(m_downloads.size()); }

private:
    CellPictureDownloads() = default;
    void arrived(const QString& key, const class Image& picture);
    // Cancels, at the next turn of the loop, the downloads no view waits for.
    void dropUnwantedLater();
    void dropUnwanted();

    struct Waiting {
        QPointer<OVImageView> view;
        QString key;
    };
    struct Download {
        quint64 connection = 0;
        QList<QPointer<OVImageView>> views;
        qint64 unwantedSince = -1; // ms on m_clock; -1: a view waits for it
    };
    QHash<QString, Download> m_downloads;         // by folder and address
    QHash<const OVImageView*, Waiting> m_waiting; // what each view waits for
    QSet<const OVImageView*> m_watched;           // views whose end is heard
    bool m_dropPosted = false;
    bool m_lateDropPosted = false;
    QElapsedTimer m_clock;
};
