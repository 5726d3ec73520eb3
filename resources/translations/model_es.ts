<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>NameList</name>
    <message numerus="yes">
        <source>%1 …and %Ln more</source>
        <translation>
            <numerusform>%1 …y %Ln más</numerusform>
            <numerusform>%1 …y %Ln más</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1
…and %Ln more</source>
        <translation>
            <numerusform>%1
…y %Ln más</numerusform>
            <numerusform>%1
…y %Ln más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
</context>
</TS>
