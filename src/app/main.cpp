// Lumvex: starts the editor's main window and runs until it is closed.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumvex");
    QApplication::setOrganizationName("Ondix");
    QMainWindow window;
    window.setWindowTitle("Lumvex");
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
