// The least a Qt 6 program with the game's window can cost: a main window with a menu bar,
// a toolbar, a status bar and one 460 x 600 picture, and a timer every 760 ms that changes
// one square of the picture. The start-up benchmark measures the game against it.
// With --chinese its texts are the Chinese characters that the game's window shows, in the
// same places (menus, status bar, the lock-key panes sized by their names, texts in the
// picture), so that the font they need is paid for on both sides.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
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
    explicit PictureView(const QStringList& texts) : m_picture(460, 600, QImage::Format_RGB32)
    {
        m_picture.fill(Qt::white);
        QPainter painter(&m_picture);
        for (int line = 0; line < texts.size(); ++line) {
            painter.drawText(330, 260 + 20 * line, texts[line]);
        }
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
    const bool chinese = QApplication::arguments().contains(QStringLiteral("--chinese"));
    const auto text = [chinese](const char* latin, const char16_t* chineseText) {
        return chinese ? QString::fromUtf16(chineseText) : QString::fromLatin1(latin);
    };
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup floor"));
    QMenu* game = window.menuBar()->addMenu(text("Game", u"游戏(&G)"));
    QAction* start = game->addAction(QStringLiteral("Start"));
    QAction* stop = game->addAction(QStringLiteral("Stop"));
    game->addSeparator();
    QObject::connect(
        game->addAction(QStringLiteral("Exit")), &QAction::triggered, &window, &QMainWindow::close);
    if (chinese) {
        window.menuBar()->addMenu(QStringLiteral("设置(&S)"));
        window.menuBar()->addMenu(QStringLiteral("查看(&V)"));
    }
    window.menuBar()->addMenu(text("Help", u"帮助(&H)"))->addAction(QStringLiteral("About"));
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar"));
    toolbar->addAction(start);
    toolbar->addAction(stop);
    window.statusBar()->showMessage(text("Ready", u"就绪"));
    QStringList pictureTexts;
    if (chinese) {
        for (const QString& pane :
            {QStringLiteral("大写"), QStringLiteral("数字"), QStringLiteral("滚动")}) {
            auto* label = new QLabel;
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(pane));
            window.statusBar()->addPermanentWidget(label);
        }
        pictureTexts = QStringList{QStringLiteral("开发组"), QStringLiteral("状态: 运行中"),
            QStringLiteral("积分: 0"), QStringLiteral("速度: 1")};
    }
    window.setCentralWidget(new PictureView(pictureTexts));
    window.show();
    return QApplication::exec();
}
