<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>zaptile3</name>
    <message>
        <source>Fallbrik游戏 3.0 For Windows</source>
        <translation>Fallbrik Game 3.0 For Windows</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>积分: </source>
        <translation>Score: </translation>
    </message>
    <message>
        <source>速度: </source>
        <translation>Speed: </translation>
    </message>
    <message>
        <source>运行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>zaptile3 开发组</source>
        <translation>zaptile3 developers</translation>
    </message>
    <message>
        <source>开始(&amp;s)	Ctrl+S</source>
        <translation>&amp;Start	Ctrl+S</translation>
    </message>
    <message>
        <source>暂停(&amp;p)	Ctrl+P</source>
        <translation>&amp;Pause	Ctrl+P</translation>
    </message>
    <message>
        <source>停止(&amp;d)	Ctrl+D</source>
        <translation>S&amp;top	Ctrl+D</translation>
    </message>
    <message>
        <source>排行榜(&amp;R)...</source>
        <translation>&amp;Best Scores...</translation>
    </message>
    <message>
        <source>电脑演示(&amp;A)</source>
        <translation>&amp;Computer Demo</translation>
    </message>
    <message>
        <source>提示(&amp;H)	Ctrl+H</source>
        <translation>&amp;Hint	Ctrl+H</translation>
    </message>
    <message>
        <source>退出(&amp;X)	Ctrl+X</source>
        <translation>E&amp;xit	Ctrl+X</translation>
    </message>
    <message>
        <source>演示速度(&amp;V)</source>
        <translation>&amp;Demo Pace</translation>
    </message>
    <message>
        <source>慢速(&amp;S)</source>
        <translation>&amp;Slow</translation>
    </message>
    <message>
        <source>中速(&amp;N)</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>快速(&amp;F)</source>
        <translation>&amp;Fast</translation>
    </message>
    <message>
        <source>速度(&amp;e)	Ctrl+E</source>
        <translation>Sp&amp;eed...	Ctrl+E</translation>
    </message>
    <message>
        <source>颜色(&amp;C)	Ctrl+C</source>
        <translation>&amp;Colour...	Ctrl+C</translation>
    </message>
    <message>
        <source>声音(&amp;O)	Ctrl+O</source>
        <translation>S&amp;ound...	Ctrl+O</translation>
    </message>
    <message>
        <source>操作键(&amp;k)	Ctrl+K</source>
        <translation>&amp;Keys...	Ctrl+K</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>缩放(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>100%(&amp;1)</source>
        <translation>&amp;100%</translation>
    </message>
    <message>
        <source>150%(&amp;5)</source>
        <translation>1&amp;50%</translation>
    </message>
    <message>
        <source>200%(&amp;2)</source>
        <translation>&amp;200%</translation>
    </message>
    <message>
        <source>适合屏幕(&amp;F)</source>
        <translation>&amp;Fit to Screen</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About zaptile3...</translation>
    </message>
    <message>
        <source>开发说明(&amp;D)</source>
        <translation>&amp;Developer Notes</translation>
    </message>
    <message>
        <source>使用说明(&amp;U)</source>
        <translation>&amp;User Guide</translation>
    </message>
    <message>
        <source>游戏(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>开始游戏</source>
        <translation>Start the game</translation>
    </message>
    <message>
        <source>停止游戏</source>
        <translation>Stop the game</translation>
    </message>
    <message>
        <source>暂停游戏</source>
        <translation>Pause the game</translation>
    </message>
    <message>
        <source>设置速度，设置后游戏会重新开始</source>
        <translation>Set the speed; the game then starts over</translation>
    </message>
    <message>
        <source>改变操作键</source>
        <translation>Change the game keys</translation>
    </message>
    <message>
        <source>程序开发过程和新功能</source>
        <translation>How the game was made, and what is new</translation>
    </message>
    <message>
        <source>一些操作说明</source>
        <translation>A few notes on how to play</translation>
    </message>
    <message>
        <source>设置游戏声音</source>
        <translation>Set the game&apos;s sounds</translation>
    </message>
    <message>
        <source>查看前十名的成绩，观看每一局是怎样打出来的</source>
        <translation>Top ten scores; watch how each was played</translation>
    </message>
    <message>
        <source>看电脑玩一局：按 Esc、停止或开始把窗口交还给你</source>
        <translation>Watch the computer; Esc, Stop or Start ends it</translation>
    </message>
    <message>
        <source>电脑演示走多快：慢速、中速或快速，电脑演示时可选</source>
        <translation>Slow, normal or fast, while the computer plays</translation>
    </message>
    <message>
        <source>电脑演示放慢，每一步都看得清</source>
        <translation>The computer plays slowly: every move shows</translation>
    </message>
    <message>
        <source>电脑演示一块约一秒</source>
        <translation>The computer plays about a piece a second</translation>
    </message>
    <message>
        <source>电脑演示加快，一块接一块</source>
        <translation>The computer plays fast, piece after piece</translation>
    </message>
    <message>
        <source>在井里用空心框标出电脑会把这一块放在哪里；用过提示的一局在排行榜上有标记</source>
        <translation>Show the computer&apos;s pick; marks the game</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>Quit the program; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>Switch to the next window pane
Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格
前一窗格</source>
        <translation>Switch back to the previous window pane
Previous Pane</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>改写</source>
        <translation>OVR</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>放大游戏画面，方块边缘保持清晰</source>
        <translation>Enlarge the board; blocks keep sharp edges</translation>
    </message>
    <message>
        <source>按原始大小显示游戏画面</source>
        <translation>Show the board at its own size</translation>
    </message>
    <message>
        <source>把游戏画面放大到一倍半</source>
        <translation>Show the board one and a half times as large</translation>
    </message>
    <message>
        <source>把游戏画面放大到两倍</source>
        <translation>Show the board twice as large</translation>
    </message>
    <message>
        <source>把游戏画面放到最大，整个窗口仍在屏幕之内</source>
        <translation>Show the board as large as the screen allows</translation>
    </message>
    <message>
        <source>找不到帮助文档 %1。
当前文件夹和程序的数据文件夹中都没有这个文件。</source>
        <translation>Cannot find the help document %1.
It is neither in the current folder nor in the program&apos;s data folder.</translation>
    </message>
    <message>
        <source>无法打开帮助文档 %1。
没有可以打开文本文件的程序。</source>
        <translation>Cannot open the help document %1.
There is no program that opens text files.</translation>
    </message>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>波形文件(*.wav)</source>
        <translation>Wave files (*.wav)</translation>
    </message>
    <message>
        <source>请键入一个整数。</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>“请填入一个在%1和%2之间的整数。”</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>无法继续写入录像文件 %1：%2。
游戏继续进行，但录像到此为止。</source>
        <translation>Cannot go on writing the recording %1: %2.
The game goes on, but the recording ends here.</translation>
    </message>
    <message>
        <source>电脑演示中，按 Esc、停止或开始结束</source>
        <translation>The computer plays; Esc, Stop or Start ends it</translation>
    </message>
    <message>
        <source>电脑演示的一局结束了，%1 分；按 Esc、停止或开始返回</source>
        <translation>Demo scored %1; Esc, Stop or Start returns</translation>
    </message>
    <message>
        <source>电脑演示</source>
        <translation>Computer Demo</translation>
    </message>
    <message>
        <source>未开始</source>
        <translation>Not started</translation>
    </message>
    <message>
        <source>已结束</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>游戏：%1</source>
        <translation>Game: %1</translation>
    </message>
    <message>
        <source>电脑演示：%1</source>
        <translation>Computer&apos;s game: %1</translation>
    </message>
    <message>
        <source>积分: %1，速度: %2</source>
        <translation>Score: %1, Speed: %2</translation>
    </message>
    <message>
        <source>下一块: </source>
        <translation>Next: </translation>
    </message>
    <message>
        <source>长条</source>
        <translation>Bar</translation>
    </message>
    <message>
        <source>J 形</source>
        <translation>J shape</translation>
    </message>
    <message>
        <source>L 形</source>
        <translation>L shape</translation>
    </message>
    <message>
        <source>T 形</source>
        <translation>T shape</translation>
    </message>
    <message>
        <source>方块</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>S 形</source>
        <translation>S shape</translation>
    </message>
    <message>
        <source>Z 形</source>
        <translation>Z shape</translation>
    </message>
    <message>
        <source>手柄已连接：%1</source>
        <translation>Gamepad connected: %1</translation>
    </message>
    <message>
        <source>手柄已断开</source>
        <translation>Gamepad disconnected</translation>
    </message>
    <message>
        <source>ReadMe.txt</source>
        <translation>ReadMe.en.txt</translation>
    </message>
    <message>
        <source>与显示器的连接断了，游戏因此结束</source>
        <translation>the display went away, so the game ended</translation>
    </message>
    <message>
        <source>这里没有显示器（DISPLAY 和 WAYLAND_DISPLAY 都没有设置），
所以放的是演示局，不开窗口一直玩到底。
</source>
        <translation>there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set),
so this is the demo game, played through without a window.
</translation>
    </message>
    <message>
        <source>最后的画面：%1
最后的积分：%2（速度 %3）
要玩游戏，请在桌面会话中启动 zaptile3（或 ./run）。
</source>
        <translation>Final board: %1
Final score: %2 (speed %3)
To play, start zaptile3 (or ./run) in a desktop session.
</translation>
    </message>
    <message>
        <source>录像 %1 不完整：%2</source>
        <translation>the recording %1 is incomplete: %2</translation>
    </message>
    <message>
        <source>无法写出到标准输出：%1</source>
        <translation>cannot write to standard output: %1</translation>
    </message>
    <message>
        <source>用“%1”可以看到更多说明。</source>
        <translation>Try &apos;%1&apos; for more information.</translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>录像 %1 在游戏结束之前就中断了：%2</source>
        <translation>the recording %1 stopped before the game did: %2</translation>
    </message>
    <message>
        <source>落下的积木：%1
消去的行：%2
积分：%3
速度：%4
游戏结束：%5
</source>
        <translation>pieces landed: %1
rows cleared: %2
score: %3
speed: %4
game ended: %5
</translation>
    </message>
    <message>
        <source>否</source>
        <translation>no</translation>
    </message>
    <message>
        <source>是</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>用法：%1 [选项] [文件]</source>
        <translation>Usage: %1 [options] [file]</translation>
    </message>
    <message>
        <source>“%1”后面缺少值。</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>“%1”后面不能带值。</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>未知选项“%1”。</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>未知选项：%1。</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>%1 和 %2 是同一个文件“%3”，一个会把另一个覆盖</source>
        <translation>%1 and %2 name the same file &apos;%3&apos;; one would be written over the other</translation>
    </message>
    <message>
        <source>显示本帮助后退出。</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>显示版本后退出。</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>把这一局的每个事件随时写进 FILE，以后可以重放。</source>
        <translation>Write every event of the game to FILE as it happens, to replay it later.</translation>
    </message>
    <message>
        <source>不开窗口把游戏脚本 FILE 放完，然后退出。</source>
        <translation>Play the game script FILE through without a window, then exit.</translation>
    </message>
    <message>
        <source>不开窗口，让电脑从头玩，直到落下 PIECES 块积木或游戏结束；打印它做了什么，然后退出。</source>
        <translation>Let the computer play from a fresh start without a window until PIECES pieces have landed or the game ends; print what it did, then exit.</translation>
    </message>
    <message>
        <source>结束时把井的画面存成 PNG 图片 OUT。</source>
        <translation>At the end, write the board as a PNG picture to OUT.</translation>
    </message>
    <message>
        <source>结束时以 JSON 打印游戏的状态。</source>
        <translation>At the end, print the game&apos;s state as JSON.</translation>
    </message>
    <message>
        <source>列出排行榜（最好的十局）后退出。</source>
        <translation>Print the table of the ten best games and exit.</translation>
    </message>
    <message>
        <source>不开窗口重放排行榜上的每一局；有哪局没有在记下的积分结束，退出状态为 1。</source>
        <translation>Replay every game in the table of best scores without a window; exit status 1 if any does not end at its recorded score.</translation>
    </message>
    <message>
        <source>当作文档打开的文件（窗口标题显示它的名字，不读它的内容）。</source>
        <translation>A file to open as the document (its name becomes the caption; nothing is read from it).</translation>
    </message>
    <message>
        <source>积木下落的益智游戏：移动、旋转、落下积木，填满一行就消去。</source>
        <translation>A falling-block puzzle game: steer, turn and drop the pieces, fill rows to clear them.</translation>
    </message>
    <message>
        <source>选项：</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>参数：</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>file</translation>
    </message>
    <message>
        <source>版权所有 (C) 2026 zaptile3 开发组
许可证 GPL-3.0-or-later：GNU GPL 第 3 版或更新的版本 &lt;https://gnu.org/licenses/gpl.html&gt;
这是自由软件：你可以自由地修改和再发布它。
在法律允许的范围内，不提供任何担保。
</source>
        <translation>Copyright (C) 2026 the zaptile3 developers
License GPL-3.0-or-later: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</translation>
    </message>
    <message>
        <source>只能打开一个文件</source>
        <translation>only one file can be opened</translation>
    </message>
    <message>
        <source>%1 要一个文件名，不能是空的</source>
        <translation>%1 wants a file name, not an empty one</translation>
    </message>
    <message>
        <source>要打开的文件名是空的</source>
        <translation>the file to open has an empty name</translation>
    </message>
    <message>
        <source>%1 和 %2 只能用一个</source>
        <translation>%1 and %2 go one at a time</translation>
    </message>
    <message>
        <source>%1 和 %2 不能再带别的选项或文件</source>
        <translation>%1 and %2 take no other option or file</translation>
    </message>
    <message>
        <source>%1 不能带要打开的文件，也不能和 %2 一起用</source>
        <translation>%1 takes no file to open and no %2</translation>
    </message>
    <message>
        <source>%1 要的是 1 到 %2 之间的积木块数，不是“%3”</source>
        <translation>%1 wants a number of pieces from 1 to %2, not &apos;%3&apos;</translation>
    </message>
    <message>
        <source>无法把状态写出到标准输出：%1</source>
        <translation>cannot write the state to standard output: %1</translation>
    </message>
    <message>
        <source>无法读取脚本：%1</source>
        <translation>cannot read the script: %1</translation>
    </message>
    <message>
        <source>不允许这样操作</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>没有这个文件或文件夹</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>被信号打断</source>
        <translation>Interrupted system call</translation>
    </message>
    <message>
        <source>读写出错</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>没有这个设备，或管道没有读的一方</source>
        <translation>No such device or address</translation>
    </message>
    <message>
        <source>文件没有打开</source>
        <translation>Bad file descriptor</translation>
    </message>
    <message>
        <source>暂时无法完成，请再试</source>
        <translation>Resource temporarily unavailable</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>设备或文件正在使用</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>文件已经存在</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>不能跨文件系统改名</source>
        <translation>Invalid cross-device link</translation>
    </message>
    <message>
        <source>没有这个设备</source>
        <translation>No such device</translation>
    </message>
    <message>
        <source>路径中有一段不是文件夹</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>参数无效</source>
        <translation>Invalid argument</translation>
    </message>
    <message>
        <source>系统打开的文件太多</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>文件正被执行</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>不能在管道中定位</source>
        <translation>Illegal seek</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>链接太多</source>
        <translation>Too many links</translation>
    </message>
    <message>
        <source>管道的另一端已经关闭</source>
        <translation>Broken pipe</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>文件夹不是空的</source>
        <translation>Directory not empty</translation>
    </message>
    <message>
        <source>符号链接太多或不允许跟随</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>超出磁盘配额</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>等待超时</source>
        <translation>Timed out</translation>
    </message>
    <message>
        <source>数值超出范围</source>
        <translation>Value too large for defined data type</translation>
    </message>
    <message>
        <source>无法加锁</source>
        <translation>No locks available</translation>
    </message>
    <message>
        <source>系统错误 %1</source>
        <translation>Unknown error %1</translation>
    </message>
    <message>
        <source>没有程序在读它</source>
        <translation>no program reads from it</translation>
    </message>
    <message>
        <source>读它的程序不再读了</source>
        <translation>the program reading it stopped reading</translation>
    </message>
    <message>
        <source>读它的程序已经退出</source>
        <translation>the program reading it has gone</translation>
    </message>
    <message>
        <source>什么也写不进去</source>
        <translation>nothing could be written</translation>
    </message>
    <message>
        <source>（最后半行也没能撤回）</source>
        <translation> (and the last line could not be taken back)</translation>
    </message>
    <message>
        <source>第 %d 行：%s</source>
        <translation>line %d: %s</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>最后一行不完整</source>
        <translation>the last line is cut short</translation>
    </message>
    <message>
        <source>结束行之后还有内容</source>
        <translation>there is text after the end line</translation>
    </message>
    <message>
        <source>这不是 zaptile3 的排行榜</source>
        <translation>this is not a zaptile3 best-scores table</translation>
    </message>
    <message>
        <source>结束行的条目数与上面的条目不符</source>
        <translation>the end line&apos;s count does not match the entries above it</translation>
    </message>
    <message>
        <source>无法识别的行“%s”</source>
        <translation>unknown line &apos;%s&apos;</translation>
    </message>
    <message>
        <source>条目多于十个</source>
        <translation>more than ten entries</translation>
    </message>
    <message>
        <source>条目中的数字或日期不对</source>
        <translation>an entry has a wrong number or date</translation>
    </message>
    <message>
        <source>条目的记录不是一个普通的文件名</source>
        <translation>an entry&apos;s script is not a plain file name</translation>
    </message>
    <message>
        <source>条目没有正确的名字</source>
        <translation>an entry has no proper name</translation>
    </message>
    <message>
        <source>提示标记“#+hint”不在条目下面</source>
        <translation>the hint mark &apos;#+hint&apos; is not under an entry</translation>
    </message>
    <message>
        <source>排行榜不完整（没有结束行）</source>
        <translation>the table is cut short (no end line)</translation>
    </message>
    <message>
        <source>“%s”不是排行榜记录的文件名</source>
        <translation>&apos;%s&apos; is not the name of a best-scores script</translation>
    </message>
    <message>
        <source>无法读取 %s：%s</source>
        <translation>cannot read %s: %s</translation>
    </message>
    <message>
        <source>无法写入 %s：%s</source>
        <translation>cannot write %s: %s</translation>
    </message>
    <message>
        <source>无法建立文件夹 %s：%s</source>
        <translation>cannot make the folder %s: %s</translation>
    </message>
    <message>
        <source>无法锁定 %s：%s</source>
        <translation>cannot lock %s: %s</translation>
    </message>
    <message>
        <source>%s 正被另一个 zaptile3 使用，等了 %d 秒仍未轮到</source>
        <translation>%s is in use by another zaptile3; still busy after %d seconds</translation>
    </message>
    <message>
        <source>无法把 %s 改名为 %s：%s</source>
        <translation>cannot rename %s to %s: %s</translation>
    </message>
    <message>
        <source>%s 无法读取，保持原样，不会被覆盖</source>
        <translation>%s cannot be read; it is left as it is and will not be written over</translation>
    </message>
    <message>
        <source>无法把 %s 移到 %s：%s</source>
        <translation>cannot move %s to %s: %s</translation>
    </message>
    <message>
        <source>两处的内容不同，旧的留在原处</source>
        <translation>the two differ, so the old one stays where it is</translation>
    </message>
    <message>
        <source>本次运行有 %d 局成绩没能写入排行榜（%s）：%s</source>
        <translation>%d games of this run could not be written to the best scores (%s): %s</translation>
    </message>
    <message>
        <source>无法把图像转成 PNG</source>
        <translation>cannot turn the picture into PNG</translation>
    </message>
    <message>
        <source>名次</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>名字</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>得分</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>还没有哪一局进入排行榜。玩完一局，它就会出现在这里。</source>
        <translation>No game has made the best scores yet. Finish a game and it will show here.</translation>
    </message>
    <message>
        <source>你的成绩排在第 %d 名。</source>
        <translation>Your score ranks number %d.</translation>
    </message>
    <message>
        <source>玩家</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>正在观看第 %d 名 %s 的 %d 分，按 Esc 或停止结束</source>
        <translation>Watching no. %d, %s, %d points; Esc or Stop ends it</translation>
    </message>
    <message>
        <source>第 %d 名 %s 的 %d 分已放完，按 Esc 或停止返回</source>
        <translation>No. %d, %s, %d points, is over; Esc or Stop goes back</translation>
    </message>
    <message>
        <source>这局的记录第 %d 行有误（%s），观看到此为止。</source>
        <translation>Line %d of this game&apos;s script is wrong (%s); watching stops here.</translation>
    </message>
    <message>
        <source>无法读取这局的记录（%s），观看到此为止。</source>
        <translation>This game&apos;s script cannot be read (%s); watching stops here.</translation>
    </message>
    <message>
        <source>排行榜文件 %s 无法读取（%s），已改名为 %s 保存，新的排行榜从头开始。</source>
        <translation>The best-scores file %s cannot be read (%s). It was kept as %s, and a new table starts.</translation>
    </message>
    <message>
        <source>排行榜文件 %s 无法读取（%s），也无法改名保存（%s）；本次运行的成绩不会写入它。</source>
        <translation>The best-scores file %s cannot be read (%s) nor kept under another name (%s); no score of this run will be written to it.</translation>
    </message>
    <message>
        <source>无法保存排行榜（%s）：%s
这局的成绩保留在本次运行中，下次保存时再试。</source>
        <translation>Cannot save the best scores (%s): %s
This game&apos;s score is kept for this run and saved again next time.</translation>
    </message>
    <message>
        <source>无法读取这局的记录 %s：%s</source>
        <translation>Cannot read this game&apos;s script %s: %s</translation>
    </message>
    <message>
        <source>名次   得分  速度  起始速度  日期（UTC）       时长  提示  名字</source>
        <translation>Rank  Score  Speed  Start speed  Date (UTC)           Time  Hint  Name</translation>
    </message>
    <message>
        <source>%4d  %5d  %4d  %8d  %s  %3d:%02d  %s  %s</source>
        <translation>%4d  %5d  %5d  %11d  %s  %4d:%02d  %s  %s</translation>
    </message>
    <message>
        <source>排行榜是空的（%s）。</source>
        <translation>The best-scores table is empty (%s).</translation>
    </message>
    <message>
        <source>排行榜：%s</source>
        <translation>Best scores: %s</translation>
    </message>
    <message>
        <source>排行榜 %s 无法读取：%s</source>
        <translation>The best-scores table %s cannot be read: %s</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：重放相符</source>
        <translation>No. %d %s %d points: the replay agrees</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：记录无法读取（%s）</source>
        <translation>No. %d %s %d points: the script cannot be read (%s)</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：记录第 %d 行有误（%s）</source>
        <translation>No. %d %s %d points: line %d of the script is wrong (%s)</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：不符，重放结束时是 %d 分</source>
        <translation>No. %d %s %d points: differs, the replay ends at %d points</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：不符，重放结束时速度是 %d，排行榜记为 %d</source>
        <translation>No. %d %s %d points: differs, the replay ends at speed %d, the table says %d</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：不符，重放中这局从速度 %d 开始，排行榜记的起始速度是 %d</source>
        <translation>No. %d %s %d points: differs, the replayed game starts at speed %d, the table says %d</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：不符，重放中这局从记录的第 %llu 个事件开始，排行榜记为第 %llu 个</source>
        <translation>No. %d %s %d points: differs, the replayed game starts at event %llu of the script, the table says %llu</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：不符，游戏没有在记录的最后一个事件中自行结束</source>
        <translation>No. %d %s %d points: differs, the game does not end by itself at the script&apos;s last event</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：不收，这一局是电脑下的（记录里是电脑的动作，不是按键）</source>
        <translation>No. %d %s %d points: refused, the computer played this game (the script holds its moves, not keys)</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：不符，重放中这局显示过提示，排行榜却没有提示标记</source>
        <translation>No. %d %s %d points: differs, the replay shows the hint but the table has no hint mark</translation>
    </message>
    <message>
        <source>第 %d 名 %s %d 分：不符，排行榜标着提示，重放中这局却没有显示过提示</source>
        <translation>No. %d %s %d points: differs, the table marks the hint but the replay never shows it</translation>
    </message>
    <message>
        <source>%d 局全部相符。</source>
        <translation>All %d games agree.</translation>
    </message>
    <message>
        <source>%d 局中有 %d 局不符。</source>
        <translation>Of %d games, %d differ.</translation>
    </message>
    <message>
        <source>zaptile3：无法写出到标准输出：%s</source>
        <translation>zaptile3: cannot write to standard output: %s</translation>
    </message>
    <message>
        <source>没有“%s”这种事件</source>
        <translation>unknown event &apos;%s&apos;</translation>
    </message>
    <message>
        <source>%s 后面不带数，这里却有 %d 个</source>
        <translation>%s takes no numbers, not %d</translation>
    </message>
    <message>
        <source>%s 后面要有 1 个数，这里却有 %d 个</source>
        <translation>%s takes 1 number, not %d</translation>
    </message>
    <message>
        <source>%s 后面要有 %d 个数，这里却有 %d 个</source>
        <translation>%s takes %d numbers, not %d</translation>
    </message>
    <message>
        <source>%s 后面要有 %d 或 %d 个数，这里却有 %d 个</source>
        <translation>%s takes %d or %d numbers, not %d</translation>
    </message>
    <message>
        <source>%s 后面要写 on 或 off</source>
        <translation>%s takes &apos;on&apos; or &apos;off&apos;</translation>
    </message>
    <message>
        <source>%s 的%s“%s”不是 %u 到 %u 之间的数</source>
        <translation>%s: %s &apos;%s&apos; is not a number in %u..%u</translation>
    </message>
    <message>
        <source>这一行超过 %llu 字节</source>
        <translation>line longer than %llu bytes</translation>
    </message>
    <message>
        <source>到这一行，游戏进行中的计时、按键和动作已超过 %llu 次，哪局游戏也用不了这么多</source>
        <translation>the script plays more than %llu ticks, key presses and actions while a game runs: no game comes near that many</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>文件大于 %llu 字节</source>
        <translation>larger than %llu bytes</translation>
    </message>
    <message>
        <source>打开时文件被换掉了</source>
        <translation>changed while it was being opened</translation>
    </message>
    <message>
        <source>文件名不是排行榜文件夹里的普通文件名</source>
        <translation>not a plain file name in the best-scores folder</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>count</translation>
    </message>
    <message>
        <source>键码</source>
        <translation>key code</translation>
    </message>
    <message>
        <source>下落键</source>
        <translation>down key</translation>
    </message>
    <message>
        <source>左移键</source>
        <translation>left key</translation>
    </message>
    <message>
        <source>右移键</source>
        <translation>right key</translation>
    </message>
    <message>
        <source>旋转键</source>
        <translation>rotate key</translation>
    </message>
    <message>
        <source>开关</source>
        <translation>switch</translation>
    </message>
    <message>
        <source>基本颜色(&amp;B):</source>
        <translation>&amp;Basic colours:</translation>
    </message>
    <message>
        <source>自定义颜色(&amp;C):</source>
        <translation>&amp;Custom colours:</translation>
    </message>
    <message>
        <source>规定自定义颜色(&amp;D) &gt;&gt;</source>
        <translation>&amp;Define custom colours &gt;&gt;</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>色调(&amp;E):</source>
        <translation>Hu&amp;e</translation>
    </message>
    <message>
        <source>饱和度(&amp;S):</source>
        <translation>&amp;Saturation</translation>
    </message>
    <message>
        <source>亮度(&amp;L):</source>
        <translation>&amp;Luminance</translation>
    </message>
    <message>
        <source>红(&amp;R):</source>
        <translation>&amp;Red</translation>
    </message>
    <message>
        <source>绿(&amp;G):</source>
        <translation>&amp;Green</translation>
    </message>
    <message>
        <source>蓝(&amp;U):</source>
        <translation>Bl&amp;ue</translation>
    </message>
    <message>
        <source>添加到自定义颜色(&amp;A)</source>
        <translation>&amp;Add to custom colours</translation>
    </message>
    <message>
        <source>颜色|纯色(O)</source>
        <translation>Mixed|Solid</translation>
    </message>
    <message>
        <source>红 %1，绿 %2，蓝 %3</source>
        <translation>Red %1, green %2, blue %3</translation>
    </message>
    <message>
        <source>色调和饱和度</source>
        <translation>Hue and saturation</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>版权所有 (C) 2026 zaptile3 开发组</source>
        <translation>Copyright 2026 zaptile3 developers</translation>
    </message>
    <message>
        <source>请输入新速度值（1-20）</source>
        <translation>Enter a new speed (1-20)</translation>
    </message>
    <message>
        <source>改变速度</source>
        <translation>Change speed</translation>
    </message>
    <message>
        <source>zapTILE 3.0 按键设置</source>
        <translation>zapTILE 3.0 Key Settings</translation>
    </message>
    <message>
        <source>左       移</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右       移</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>旋       转</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>快速下移</source>
        <translation>Fast drop</translation>
    </message>
    <message>
        <source>默认设置</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>关闭声音</source>
        <translation>Sound off</translation>
    </message>
    <message>
        <source>操作声音</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>加分声音</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>过关声音</source>
        <translation>Level up</translation>
    </message>
    <message>
        <source>结束声音</source>
        <translation>End</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>恭喜！你的成绩进入了前十名。请输入你的名字：</source>
        <translation>Congratulations! Your score is in the top ten. Please enter your name:</translation>
    </message>
    <message>
        <source>观看(&amp;W)</source>
        <translation>&amp;Watch</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>关于 zaptile3</source>
        <translation>About zaptile3</translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation>Sound Settings</translation>
    </message>
    <message>
        <source>新纪录</source>
        <translation>New Best Score</translation>
    </message>
    <message>
        <source>排行榜</source>
        <translation>Best Scores</translation>
    </message>
    <message>
        <source>%1 不是本程序的手柄模块</source>
        <translation>%1 is not a gamepad module of this program</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>无法加载 %1</source>
        <translation>cannot load %1</translation>
    </message>
    <message>
        <source>%1 属于本程序的另一个版本</source>
        <translation>%1 belongs to another build of this program</translation>
    </message>
    <message>
        <source>声音已停用：%1</source>
        <translation>sounds are off: %1</translation>
    </message>
    <message>
        <source>%1 不是本程序的声音模块</source>
        <translation>%1 is not a sound module of this program</translation>
    </message>
    <message>
        <source>%1=%2 既不是 1（启用手柄）也不是 0（关闭手柄）；照常查找手柄</source>
        <translation>%1=%2 is neither 1 (pads on) nor 0 (pads off); pads are found as usual</translation>
    </message>
    <message>
        <source>文件大于 %1 字节</source>
        <translation>larger than %1 bytes</translation>
    </message>
    <message>
        <source>是文件夹</source>
        <translation>is a directory</translation>
    </message>
    <message>
        <source>手柄已停用：%1</source>
        <translation>gamepads are off: %1</translation>
    </message>
    <message>
        <source>不是设置文件的格式</source>
        <translation>not in the settings format</translation>
    </message>
    <message>
        <source>作为设置文件太大（%1 字节）</source>
        <translation>too large for a settings file (%1 bytes)</translation>
    </message>
    <message>
        <source>无法读取：%1</source>
        <translation>unreadable: %1</translation>
    </message>
    <message>
        <source>含有二进制数据</source>
        <translation>binary data</translation>
    </message>
    <message>
        <source>设置文件 %1 无法读取（%2），也无法改名保存；本次运行不保存最近文件列表</source>
        <translation>the settings file %1 could not be read (%2) nor moved aside; the recent-file list is not kept this time</translation>
    </message>
    <message>
        <source>设置文件 %1 无法读取（%2），已改名为 %3 保存，最近文件列表从空开始</source>
        <translation>the settings file %1 could not be read (%2); it was moved to %3 and the recent-file list starts empty</translation>
    </message>
    <message>
        <source>%1 不是本程序可以改写的设置文件</source>
        <translation>%1 is not a settings file this program can write over</translation>
    </message>
    <message>
        <source>无法写入 %1</source>
        <translation>cannot write %1</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>无法保存最近文件列表：%1</source>
        <translation>cannot save the recent-file list: %1</translation>
    </message>
    <message>
        <source>录像 %1 已中断：%2；游戏继续，此后不再录像</source>
        <translation>the recording %1 stopped: %2; the game goes on, unrecorded from here</translation>
    </message>
</context>
</TS>
