"""The two help documents, opened in a text editor from the Help menu."""

DEP_TXT = """\
zaptile3 开发说明
==================

版本：3.1
开发：zaptile3 开发组
网址：https://zaptile3.example.org


一、这是什么
------------

zaptile3 是一个单人玩的方块下落游戏：由四个小方块组成的积木从井口
落下，玩家左右移动、旋转、加速下落，把一行填满就消去这一行并得分。

3.1 版用 C++20 和 Qt 6 写成，先在 Linux 上运行，代码也可以移到
Windows 和 macOS 上编译。游戏规则、画面布局、菜单和对话框都和
3.0 版保持一致，只是换了底层的窗口和声音库。


二、在 Linux 上构建
------------------

需要：CMake 3.25 以上、Ninja、支持 C++20 的 g++、Qt 6.4 以上
（Widgets 模块）、SDL2（播放声音），以及中文字体（文泉驿微米黑）；
测试另需 GoogleTest 和 Google Benchmark。在 Debian 12 上，构建和
运行所需的软件包列在 scripts/packages.txt 中，测试另需的列在
scripts/packages-test.txt 中，scripts/install-deps.sh 会装好缺少的包。

    cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF
    cmake --build build --target zaptile3

或者直接在源代码目录里运行 ./run，它会装好依赖、构建并启动游戏。

构建结果在 build/bin/ 下。程序运行时按文件名查找的文件都放在它旁边：
四个声音 OPER.WAV、ADDM.WAV、PASS.WAV、OVER.WAV，声音无法播放时
代替它们的 default.wav，没有显示器时播放的演示局 demo.zts，以及本
说明 dep.txt 和使用说明 ReadMe.txt。“帮助”菜单先在当前目录里找这两个
说明文件，找不到再到程序的数据目录里找（构建目录里就是程序旁边，
安装后是 share/zaptile3），所以从哪个目录启动都能打开。

测试（./test 会装好测试所需的包并运行全部测试）：

    cmake -S . -B build -G Ninja -DBUILD_TESTING=ON
    cmake --build build
    ctest --test-dir build

安装到系统中：cmake --install build；制作 Debian 软件包：
cmake --build build --target package。

图标、工具栏图片、“关于”框里的标志图、声音和这两个说明文件都由
res/tools/make_assets.py 生成（只用 Python 3 标准库），每次生成的
结果完全相同：

    python3 res/tools/make_assets.py


三、程序的分层
--------------

代码分成几个部分，每个部分是一个目录、一个 CMake 目标，只使用
下面列出的其他部分；scripts/check-rooms.py 检查每一条 #include。

app/        只有 main.cpp：读命令行，打开窗口或运行命令行功能；
            声音播放器归它所有，再交给窗口。
window/     游戏窗口：应用程序、主窗口（菜单、工具栏、状态栏）、
            文档和视图（视图把按键、定时器和菜单命令转交给引擎）、
            关于框和帮助、给读屏软件的棋盘、最近文件列表、排行榜
            对话框、观看录像（GameWatcher）和电脑演示（ComputerDemo）。
cli/        命令行：选项、--replay、--autoplay、--scores、--verify，
            以及完整写出图片、状态和输出。它不使用窗口。
engine/     游戏引擎：游戏记录 CGameBoard 和设置 CGameSettings、
            19 种形状编码和它们的旋转顺序；规则 CGameControl（开始、
            暂停、停止、改速度、下落、左右移、旋转、快落、消行、计分、
            升速）只改记录，并回答发生了什么（开始、暂停、移动还是被
            挡住、落地、消了哪几行、升速、游戏结束）。CBoardPainter
            按这些结果逐格绘制棋盘，GameSounds 按结果请求四种声音；
            engine::GameSession 承载一局游戏：把按键按当时的设置换成
            动作（左、右、旋转、快落），交给规则，再交给绘制、声音和
            监听者。引擎只用 C++ 标准库，不依赖 Qt，通过一个很小的
            绘图接口（CDC）画图。
player/     电脑玩家，以及所有电脑对局共用的 Pilot（先做电脑想做的
            动作，不然在只移动这一块时快落，不然等下落）。它只使用
            规则，不使用绘制、会话和绘图接口。
replay/     游戏脚本（录像）的读写，以及不开窗口重放一局。
scores/     排行榜：排名、排行榜文件的格式、每局的完整事件记录、
            用重放验证每一局，以及数据目录里的文件（加锁读取、合并、
            完整写回）。不依赖 Qt。
dialogs/    设置对话框：速度、操作键、声音。
platform/   各部分所依赖的平台接口（绘图、声音、文件、锁），以及
            它们在 Qt 上的实现（platform/qt/）；platform/sdl/ 是通过
            SDL2 播放声音的模块。
res/        菜单、快捷键、工具栏、字符串表、对话框模板，以及图标、
            标志图、声音和说明文件。
tests/      每个部分各有测试，另有像素测试、声音测试、整个程序的
            端到端测试、故障测试（磁盘满、信号、显示器断开）和模糊
            测试。
tools/      写出演示局的程序和调整电脑玩家权重的程序。
bench/      性能测试。

棋盘不用后台缓冲：引擎每改变一个格子就立即画出这一格，窗口只在
需要整体重画时才画整个棋盘。


四、新功能
----------

1. 声音设置（“设置”→“声音”，Ctrl+O）：可以关闭全部声音，也可以为
   操作、加分、过关（升速）、结束四种事件分别输入或浏览选择 WAV
   文件。“默认设置”恢复 OPER.WAV、ADDM.WAV、PASS.WAV、OVER.WAV
   并打开声音。
2. 操作键设置（“设置”→“操作键”，Ctrl+K）：在对应的框里按下新键，
   就可以重新指定左移、右移、旋转和快速下移四个键。“默认设置”
   恢复 ←、→、T、↓。
3. 积木颜色（“设置”→“颜色”，Ctrl+C）：用颜色对话框选择积木的颜色。
4. 速度设置（“设置”→“速度”，Ctrl+E）：输入 1 到 20 的起始速度。
   设置后正在进行的一局结束，井被清空，再按“开始”就以新速度开始。
5. 工具栏上有“开始”“停止”“暂停”三个按钮；状态栏显示菜单提示
   和大写、数字、滚动锁定键的状态。
6. 预览框显示下一块积木。
7. 找不到或无法播放某个声音文件时，播放 default.wav，游戏照常进行。
8. 排行榜（“游戏”→“排行榜”）：保存最好的十局，每局连同能重放它的
   完整脚本，可以在主窗口里观看；zaptile3 --verify 重放每一局来验证
   成绩。文件放在 ~/.local/share/zaptile3/（设置了 XDG_DATA_HOME 时
   在它下面）。每次修改都先加锁、重新读取、合并再写回，同时开着的
   几个窗口不会互相覆盖；文件先完整写入临时文件并同步到磁盘，再改名
   替换，磁盘满时旧文件保持完整，并告诉玩家原因。
9. 录像：zaptile3 --record 文件 把一局的每个事件写进脚本，
   zaptile3 --replay 文件 不开窗口重放，可以另存最终画面（--screenshot）
   或输出最终状态（--dump-state）。
10. 电脑演示（“游戏”→“电脑演示”）：电脑在窗口里自己玩一局，用你的
   设置和积木颜色，一步一步地走，你的这一局先暂停。按 Esc 或“停止”
   交还窗口，按“开始”交还窗口并开始（或继续）你的一局。电脑的成绩
   不进排行榜。zaptile3 --autoplay 块数 让电脑不开窗口玩到落下这么多
   块或游戏结束，然后报告落下的块数、消去的行数、积分、速度和游戏是否
   结束；可以同时录像（--record）。


五、有意保留的特点
------------------

- 设置只保存在内存里，退出后恢复默认。
- 每次启动程序，积木出现的顺序都相同。
- 游戏中升速后，面板上的速度立即改变，但下落的快慢要到下一次
  “开始”时才跟着改变。
- 打开对话框或“关于”框时游戏不会暂停。
- 窗口整体重画后，预览框是空的，直到下一块积木出现。
- 游戏自己结束后再按“开始”，会在原来的井上接着玩。


六、联系我们
------------

问题和建议请到 https://zaptile3.example.org 留言。
"""

README_TXT = """\
zaptile3 使用说明
==================


一、游戏目标
------------

积木一块一块地从井口落下，井宽 15 列、深 25 行。移动和旋转积木，
把某一行的 15 个格子全部填满，这一行就会消去，上面的积木整体下移
一行，同时得分。新积木在井口放不下时，游戏结束，状态变为“已停止”。

右边的预览框显示下一块积木，它下面的面板显示状态（运行中、已暂停、
已停止）、积分和速度。


二、游戏命令
------------

    Ctrl+S   开始
    Ctrl+P   暂停 / 继续
    Ctrl+D   停止
    Ctrl+X   退出

工具栏上的三个按钮依次是“开始”“停止”“暂停”。

- 游戏进行中按“开始”：重新开始一局，速度为 8。
- 暂停时按“开始”或“暂停”：从暂停处继续。
- 游戏结束后直接按“开始”：在原来的井上接着玩，积分、速度和井里的
  积木都保留，新积木放在井口，不管那里有没有积木。
- 先按“停止”再按“开始”：清空井，从设定的起始速度开始新的一局。

提示（“游戏”→“提示”，Ctrl+H，再按一次关闭）：游戏进行时，井里用
空心框标出电脑会把正在下落的这一块放在哪里。你移动或旋转积木、新的
一块出现时，空心框跟着变；暂停或停止时不显示，和积木重叠的格子不画
空心框。提示只是给你看的，不改变游戏。一开始是关闭的，打开后在本次
运行中一直有效。用过提示的一局在排行榜上有“提示”标记。

缩放（“查看”→“缩放”）：把整个游戏画面放大到 100%、150%、200%，或者
“适合屏幕”——放到整个窗口仍在屏幕之内的最大倍数。方块边缘保持清晰，
菜单栏、工具栏和状态栏不变，窗口跟着变大变小；只改变显示，不改变
游戏和录像。选择在本次运行中一直有效。窗口比屏幕还大时（例如桌面
缩放 200%），程序一开始就缩小到刚好放得下。


三、操作键（默认）
------------------

    ←   左移
    →   右移
    T   旋转
    ↓   快速下移（一次下落五行）

操作键只在游戏进行时起作用。靠墙或被挡住时，积木不动；旋转被挡住时，
积木保持原样，不会被推开。

也可以用手柄玩：十字键或左摇杆左右移动（按住会连续移动），向下快速
下移；A 键或向上旋转；Start 开始，游戏中暂停 / 继续；Back 停止。
手柄的每一下都等于按下当时设定的那个键（或 Ctrl+S、Ctrl+P、Ctrl+D）。
手柄随时可以插拔，状态栏显示“手柄已连接”或“手柄已断开”；游戏进行中
拔下手柄，游戏暂停。菜单或对话框打开时、窗口不在前台时，手柄不起作用。
环境变量 ZAPTILE3_GAMEPAD=1 总是读取手柄，=0 从不读取。


四、设置
--------

    Ctrl+E   速度：输入 1 到 20 的起始速度；设置后正在进行的一局结束，
             井被清空，再按“开始”就以新速度开始
    Ctrl+C   颜色：选择积木的颜色
    Ctrl+O   声音：关闭声音，或为四种事件选择 WAV 文件
    Ctrl+K   操作键：重新指定左移、右移、旋转、快速下移四个键

设置只在本次运行中有效，退出后恢复默认。


五、计分
--------

一次落定消去的行数和得分：

    1 行    10 分
    2 行    20 分
    3 行    40 分
    4 行    60 分


六、速度
--------

积分每越过一个 500 分（超过 500、超过 1000、超过 1500 ……），速度
加 1；速度 20 之后回到 1。一次落定最多升一级。

速度越高，积木落得越快：每下落一行的间隔是（20 - 速度）× 40 毫秒。
升速后面板上立即显示新的速度，下落的快慢在下一次“开始”时改变。


七、声音
--------

    OPER.WAV   按操作键
    ADDM.WAV   消去一行
    PASS.WAV   升速
    OVER.WAV   游戏结束

这些文件放在程序旁边。某个声音文件找不到或无法播放时，播放
default.wav。


八、排行榜
----------

一局自己结束时（新积木在井口放不下；按“停止”或重新开始不算），如果
积分能进前十名，游戏会请你输入名字：框里已经填好上一次用的名字（没有
时是登录名），按 Enter 确定，按 Esc 保留原来的名字。积分相同时，先
打出的排在前面。在满局的井上接着开始、第一块积木就结束的一局不记入
排行榜。输入名字后，状态栏告诉你这局排在第几名，直到下一次“开始”。

“游戏”菜单的“排行榜”列出名次、名字、积分、速度和日期。选中一局按
“观看”（或 Enter、双击），就在主窗口里按原来的节奏重放这一局；正在
进行的游戏先暂停。按 Esc 或“停止”结束观看，回到暂停的游戏。
排行榜里还没有哪一局时，列表里会这样说明，“观看”按钮不可用。
一局进行中的任何时候打开过提示，这一局在排行榜的“提示”一栏（和
zaptile3 --scores 的输出）里标着“提示”：排行榜记的是玩家自己打出
的成绩。

排行榜保存在 ~/.local/share/zaptile3/ 里：scores.txt 和每局一个脚本
文件 game-日期-时间.zts。排行榜文件损坏时，它被改名保存（文件名中
带 unreadable 和日期），新的排行榜从头开始。无法写入时会告诉你原因，
这局的成绩在本次运行中保留，下一局时再试；退出时仍未写入的话，程序
在终端上说明原因。

在终端里：

    zaptile3 --scores    列出排行榜
    zaptile3 --verify    重放每一局，检查积分、速度和提示标记是否相符


九、录像
--------

    zaptile3 --record 文件.zts    把这一局的每个事件写进文件
    zaptile3 --replay 文件.zts    不开窗口重放，然后退出

排行榜里的每一局也是这样的脚本，同样可以用 --replay 重放。


十、电脑演示
------------

“游戏”菜单的“电脑演示”让电脑在窗口里自己玩一局：新的一局，用你的
设置和积木颜色。你正在进行的一局先暂停，等你回来。

电脑把积木移到想放的地方后就让它落下，离落点近时一行一行地落，所以
不论速度设成多少，中速时一块大约一秒。演示时可以在“游戏”→“演示速度”
里选慢速、中速或快速（只有电脑演示时才能选）；选好的快慢一直用到退出
程序，你的速度设置不变。

按 Esc（一下就够）或“停止”结束演示，回到暂停的一局，按“暂停”或
“开始”继续。演示时按“开始”也结束演示，并开始（或继续）你的一局。
电脑的这一局不进排行榜，它的每一步和声音也不写进录像（--record）和
--dump-state 的输出。


十一、帮助
----------

“帮助”菜单的“开发说明”打开 dep.txt，“使用说明”打开本文件。两个文件
先在当前目录里找，再到游戏的数据目录里找，用桌面上打开文本文件的程序
打开（环境变量 ZAPTILE3_EDITOR 可以指定别的程序）。找不到文件或没有
程序能打开它时，会弹出提示，游戏照常进行。
"""

README_EN_TXT = """\
zaptile3 User Guide
===================

The User Guide of the Help menu when the game speaks English; the Chinese
ReadMe.txt says the same.


1. The aim
----------

Pieces fall one by one into a well 15 columns wide and 25 rows deep. Move
and turn them; fill all 15 cells of a row and the row disappears, the
pieces above it move down one row, and you score. The game ends when a
new piece does not fit at the top of the well; the state then reads
"Stopped".

The preview box on the right shows the next piece; the panel below it
shows the state (Running, Paused, Stopped), the score and the speed.


2. Game commands
----------------

    Ctrl+S   Start
    Ctrl+P   Pause / resume
    Ctrl+D   Stop
    Ctrl+X   Exit

The three toolbar buttons are, in order, Start, Stop and Pause.

- Start during a game: a new game begins at speed 8.
- Start or Pause while paused: the game goes on where it stopped.
- Start right after a game has ended: play on in the same well. The
  score, the speed and the pieces in the well are kept, and the new
  piece is put at the top whether or not cells are taken there.
- Stop, then Start: the well is emptied and a new game begins at the
  start speed you set.

Hint (Game > Hint, Ctrl+H; press again to turn it off): during a game, a
hollow outline in the well shows where the computer would land the
falling piece. It follows as you move or turn the piece and as each new
piece appears; it is not shown while paused or stopped, and no outline
is drawn on cells the piece itself covers. The hint only shows; it does
not change the game. It starts off and, once on, stays on for the run.
A game played with the hint on is marked "Hint" in the best scores.

Zoom (View > Zoom): shows the whole game at 100 %, 150 %, 200 %, or "Fit
to Screen", the largest size at which the whole window stays on the
screen. Cell edges stay sharp; the menu bar, toolbar and status bar keep
their size and the window grows or shrinks. Zoom changes only what you
see, never the game or its recording, and lasts for the run. When the
window would be larger than the screen (a desktop scaled to 200 %, say),
the game starts at the zoom that just fits.


3. Keys (by default)
--------------------

    Left    move left
    Right   move right
    T       turn
    Down    drop fast (five rows at a time)

The keys work only while a game is running. Against a wall or another
piece, the piece does not move; a turn that is blocked leaves the piece
as it was, it is never pushed aside.

A gamepad plays too: the D-pad or the left stick moves left and right
(held, it repeats), down drops fast; A or up turns; Start starts, and
pauses and resumes during a game; Back stops. Each press of the pad is a
press of the key set at that moment (or of Ctrl+S, Ctrl+P, Ctrl+D). Pads
can be plugged in and out at any time; the status bar says "Gamepad
connected" or "Gamepad disconnected", and unplugging the pad during a
game pauses it. The pad does nothing while a menu or a dialog is open
or while the window is not in front. The environment variable
ZAPTILE3_GAMEPAD=1 always reads pads, =0 never does.


4. Settings
-----------

    Ctrl+E   Speed: a start speed from 1 to 20. Setting it ends the game
             in progress and empties the well; the next Start begins
             at the new speed
    Ctrl+C   Colour: the colour of the pieces
    Ctrl+O   Sound: turn sound off, or choose a WAV file for each of the
             four events
    Ctrl+K   Keys: choose the keys for left, right, turn and drop fast

Settings last for the run; the next run starts with the defaults again.


5. Scoring
----------

Rows cleared by one landing, and the points they score:

    1 row     10 points
    2 rows    20 points
    3 rows    40 points
    4 rows    60 points


6. Speed
--------

Each time the score passes another 500 points (past 500, past 1000, past
1500 ...), the speed rises by 1; after speed 20 it goes back to 1. One
landing raises it by one step at most.

The higher the speed, the faster the pieces fall: a piece falls one row
every (20 - speed) x 40 milliseconds. The panel shows a new speed at
once; the pieces fall at it from the next Start on.


7. Sounds
---------

    OPER.WAV   a game key pressed
    ADDM.WAV   a row cleared
    PASS.WAV   the speed rises
    OVER.WAV   the game is over

These files sit beside the program. When a sound file is missing or
cannot be played, default.wav plays instead.


8. Best scores
--------------

When a game ends by itself (a new piece does not fit at the top; Stop or
a new Start does not count) and its score is among the ten best, the
game asks for your name: the box holds the name you gave last (or your
login name); Enter confirms, Esc keeps the name as it was. Of equal
scores, the earlier game ranks higher. A game started on a full well
that ends with its first piece is not entered. Once you have given your
name, the status bar tells you your place until the next Start.

Game > Best Scores lists the place, name, score, speed and date of each
game. Choose one and press Watch (or Enter, or double-click it) to see
it replayed in the main window at its own pace; a game in progress is
paused first. Esc or Stop ends the watching and returns to the paused
game. While the table is empty, the list says so and Watch is disabled.
A game during which the hint was on at any time is marked "Hint" in the
table's Hint column (and in the output of zaptile3 --scores): the table
holds what the players scored by themselves.

The table is kept in ~/.local/share/zaptile3/: scores.txt, and a script
file game-DATE-TIME.zts for each game. When the table is damaged, it is
kept under a new name (with "unreadable" and the date in it) and a new
table begins. When it cannot be written, the game tells you why, keeps
the game's score for the run and tries again after the next game; if it
still cannot write it when you exit, it says why in the terminal.

In a terminal:

    zaptile3 --scores    list the best scores
    zaptile3 --verify    replay every game and check its score, speed
                         and hint mark


9. Recordings
-------------

    zaptile3 --record FILE.zts    write every event of the game to FILE
    zaptile3 --replay FILE.zts    replay it without a window, then exit

Each game in the best scores is such a script too, and --replay plays it.


10. The computer's game
-----------------------

Game > Computer Demo lets the computer play a game of its own in the
window: a new game, with your settings and your colour. A game you are
playing is paused and waits for you.

Once the computer has moved a piece where it wants it, the piece drops,
row by row near its landing, so at normal pace a piece takes about a
second whatever the speed. During the demonstration, Game > Demo Pace
chooses slow, normal or fast (only while the computer plays); the pace
lasts until you exit, and your speed setting stays as it was.

Esc (once is enough) or Stop ends the demonstration and returns to your
paused game; Pause or Start resumes it. Start during the demonstration
also ends it and starts (or resumes) your game. The computer's game
never enters the best scores, and neither its moves nor its sounds are
written to a recording (--record) or to the output of --dump-state.


11. Help
--------

Help > Developer Notes opens dep.txt (in Chinese), Help > User Guide opens
this file. Both are looked for in the current folder first, then
in the game's data folder, and opened in the desktop's program for text
files (the environment variable ZAPTILE3_EDITOR names another). When
the file is missing or no program can open it, a message says so and the
game goes on.
"""

TEXTS = {
    "dep.txt": DEP_TXT,
    "ReadMe.txt": README_TXT,
    "ReadMe.en.txt": README_EN_TXT,
}
