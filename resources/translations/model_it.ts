<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>NameList</name>
    <message numerus="yes">
        <source>%1 …and %Ln more</source>
        <translation>
            <numerusform>%1 …e %Ln altro</numerusform>
            <numerusform>%1 …e altri %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1
…and %Ln more</source>
        <translation>
            <numerusform>%1
…e %Ln altro</numerusform>
            <numerusform>%1
…e altri %Ln</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Off</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Attivato</translation>
    </message>
</context>
</TS>
