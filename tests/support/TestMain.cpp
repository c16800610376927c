// The one main of every test program: an offscreen application made once,
// user defaults, secrets and standard paths kept away from the real user's files.
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"
#include "Platform/WebView.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {
namespace watchdog {

// Ends the program, naming the test, when one test runs far longer than any
// should: a wait without a deadline then shows as that test's failure instead
// of a silent stop until CTest's timeout.
class Watchdog : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(std::chrono::seconds limit) : m_limit(limit), m_thread([this] { watch(); }) {}
    ~Watchdog() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        std::lock_guard lock(m_mutex);
        m_test = std::string(test.test_suite_name()) + "." + test.name();
        m_deadline = std::chrono::steady_clock::now() + m_limit;
        ++m_generation;
        m_wake.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard lock(m_mutex);
        m_test.clear();
        ++m_generation;
        m_wake.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_ending) {
            if (m_test.empty()) {
                m_wake.wait(lock);
                continue;
            }
            const unsigned generation = m_generation;
            if (m_wake.wait_until(lock, m_deadline, [&] { return m_ending || m_generation != generation; }))
                continue;
            std::fprintf(stderr, "\n%s is still running after %lld s: it waits for something that never comes\n",
                         m_test.c_str(), static_cast<long long>(m_limit.count()));
            std::fflush(stderr);
            std::abort();
        }
    }

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_test;
    std::chrono::steady_clock::time_point m_deadline;
    unsigned m_generation = 0;
    bool m_ending = false;
    std::thread m_thread;
};

}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The test-mode folders lie under the home folder. Each program gets one
    // of its own: programs run side by side, and the fixed module UUIDs of
    // their projects would otherwise share cache folders that one program
    // removes while another fills them.
    QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    // As the application: web views share their GL contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    WebView::registerSchemes();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalis");
    QApplication::setOrganizationName("Orvalis");
    WebView::chooseDrawing();
    QTemporaryDir defaultsDir;
    UserDefaults::useFile(defaultsDir.filePath("defaults.ini"));
    SecretStore::setShared(std::make_unique<InMemorySecretStore>());
    ::testing::InitGoogleTest(&argc, argv);
    // Owned by gtest's listener list once appended; ORVALIS_TEST_WATCHDOG_S
    // changes the limit (0: off, for a debugger).
    const int limit = qEnvironmentVariableIsSet("ORVALIS_TEST_WATCHDOG_S") ? qEnvironmentVariableIntValue("ORVALIS_TEST_WATCHDOG_S") : 240;
    if (limit > 0)
        ::testing::UnitTest::GetInstance()->listeners().Append(new watchdog::Watchdog(std::chrono::seconds(limit)));
    return RUN_ALL_TESTS();
}
