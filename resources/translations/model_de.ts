<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>NameList</name>
    <message numerus="yes">
        <source>%1 …and %Ln more</source>
        <translation>
            <numerusform>%1 …und %Ln weiteres</numerusform>
            <numerusform>%1 …und %Ln weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1
…and %Ln more</source>
        <translation>
            <numerusform>%1
…und %Ln weiteres</numerusform>
            <numerusform>%1
…und %Ln weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
</context>
</TS>
