#pragma once

// The running program offscreen, its best scores under a data folder of the test's own
// (XDG_DATA_HOME, put back when it goes), its boxes written down instead of shown, and the
// name dialog answered with Enter as soon as it shows.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <memory>

#include "platform/qt/DataExchange.h"
#include "platform/qt/WindowText.h"
#include "res/DialogTemplates.h"
#include "window/MainFrm.h"
#include "window/ScoreDialogs.h"
#include "window/zaptile3.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace testing_support {

class ProgramWithScores {
public:
    explicit ProgramWithScores(const QString& dataHome)
        : m_previousData(qgetenv("XDG_DATA_HOME")),
          m_boxes([this](QWidget*, const QString& text, const QString&, win::UINT) {
              told << text;
              return IDOK;
          })
    {
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
        QObject::connect(&m_answer, &QTimer::timeout, [this] {
            if (auto* name = dynamic_cast<window::NameDialog*>(QApplication::activeModalWidget())) {
                ++asked;
                offered = platform::WindowText(name->Control(IDC_SCORE_NAME));
                QTest::keyClick(name->Control(IDC_SCORE_NAME), Qt::Key_Return);
            }
        });
        m_answer.start(10);
    }
    ~ProgramWithScores()
    {
        m_answer.stop();
        if (m_app && m_app->MainFrame()) {
            m_app->MainFrame()->close();
        }
        m_app.reset();
        qputenv("XDG_DATA_HOME", m_previousData);
    }
    ProgramWithScores(const ProgramWithScores&) = delete;
    ProgramWithScores& operator=(const ProgramWithScores&) = delete;

    // Starts the program as `zaptile3` with no arguments does; false if it would end.
    bool Start()
    {
        m_app = std::make_unique<CZaptile3App>();
        return m_app->InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3")}));
    }

    CZaptile3App& App() { return *m_app; }
    CZaptile3View& View() { return m_app->MainFrame()->View(); }
    const CGameBoard& Game() const { return m_app->Document()->m_game; }
    void Handle(const engine::GameEvent& event) { View().Handle(event); }

    // A game at speed 20, dropped fast until a piece no longer fits; true once it ended.
    bool PlayToTheEnd()
    {
        using Kind = engine::GameEvent::Kind;
        Handle({Kind::Speed, {20}});
        Handle({Kind::Start});
        for (int i = 0; i < 500 && Game().m_bRunning; ++i) {
            Handle({Kind::Key, {40}});
        }
        return !Game().m_bRunning;
    }

    QStringList told; // the boxes' texts, in order
    int asked = 0;    // times the name dialog showed
    QString offered;  // the name it last offered

private:
    QByteArray m_previousData;
    platform::ScopedMessageBoxHandler m_boxes;
    QTimer m_answer;
    std::unique_ptr<CZaptile3App> m_app;
};

} // namespace testing_support
