<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>NameList</name>
    <message numerus="yes">
        <source>%1 …and %Ln more</source>
        <translation>
            <numerusform>%1 …e mais %Ln</numerusform>
            <numerusform>%1 …e mais %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1
…and %Ln more</source>
        <translation>
            <numerusform>%1
…e mais %Ln</numerusform>
            <numerusform>%1
…e mais %Ln</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Off</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ligado</translation>
    </message>
</context>
</TS>
