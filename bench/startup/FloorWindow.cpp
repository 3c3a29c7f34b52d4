// The least a Qt 6 program with the game's window can cost: a main window with a menu bar,
// a toolbar, a status bar and one 460 x 600 picture, and a timer every 760 ms that changes
// one square of the picture. The start-up benchmark measures the game against it.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

namespace {

class PictureView final : public QWidget {
public:
    PictureView() : m_picture(460, 600, QImage::Format_RGB32)
    {
        m_picture.fill(Qt::white);
        setFixedSize(m_picture.size());
        QObject::connect(&m_timer, &QTimer::timeout, this, &PictureView::Tick);
        m_timer.start(760);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), m_picture, event->rect());
    }

private:
    // One square a tick moves down a column, as a falling piece would.
    void Tick()
    {
        const QRect old(20, 20 + 20 * m_row, 19, 19);
        m_row = (m_row + 1) % 25;
        const QRect now(20, 20 + 20 * m_row, 19, 19);
        QPainter painter(&m_picture);
        painter.fillRect(old, Qt::white);
        painter.fillRect(now, Qt::black);
        update(old | now);
    }

    QImage m_picture;
    QTimer m_timer;
    int m_row = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup floor"));
    QMenu* game = window.menuBar()->addMenu(QStringLiteral("Game"));
    QAction* start = game->addAction(QStringLiteral("Start"));
    QAction* stop = game->addAction(QStringLiteral("Stop"));
    game->addSeparator();
    QObject::connect(
        game->addAction(QStringLiteral("Exit")), &QAction::triggered, &window, &QMainWindow::close);
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar"));
    toolbar->addAction(start);
    toolbar->addAction(stop);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.setCentralWidget(new PictureView);
    window.show();
    return QApplication::exec();
}
