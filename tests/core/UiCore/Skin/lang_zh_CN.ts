<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>norva::pylon::uicore::Test</name>
    <message>
        <source>确定</source>
        <translation>确定（简体）</translation>
    </message>
</context>
</TS>
