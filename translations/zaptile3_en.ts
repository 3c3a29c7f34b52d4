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
</context>
</TS>
