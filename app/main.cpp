#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalis");
    QApplication::setOrganizationName("Orvalis");
    QMainWindow window;
    window.setWindowTitle("Orvalis");
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
