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
        <translation>&amp;Color...	Ctrl+C</translation>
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
        <translation>Color</translation>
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
</context>
</TS>
