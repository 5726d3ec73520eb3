<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>NameList</name>
    <message numerus="yes">
        <source>%1 …and %Ln more</source>
        <translation>
            <numerusform>%1 …et %Ln autre</numerusform>
            <numerusform>%1 …et %Ln autres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1
…and %Ln more</source>
        <translation>
            <numerusform>%1
…et %Ln autre</numerusform>
            <numerusform>%1
…et %Ln autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
</context>
</TS>
