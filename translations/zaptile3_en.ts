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
        <source>颜色</source>
        <translation>Colour</translation>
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
</context>
</TS>
