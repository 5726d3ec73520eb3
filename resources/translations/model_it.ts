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
<context>
    <name>SettingsFiles</name>
    <message>
        <source>The file
%1
holds your profile &quot;%2&quot;, which was kept: a printer&apos;s settings are never saved over a profile. Give the profile another name so that this printer&apos;s settings can be saved.</source>
        <translation>Il file
%1
contiene il tuo profilo «%2», che è stato conservato: le impostazioni di una stampante non sostituiscono mai un profilo. Dai al profilo un altro nome perché le impostazioni di questa stampante possano essere salvate.</translation>
    </message>
    <message>
        <source>The file
%1
holds the settings of the printer &quot;%2&quot;, which were kept: a profile is never saved over a printer&apos;s settings. Choose another name for the profile.</source>
        <translation>Il file
%1
contiene le impostazioni della stampante «%2», che sono state conservate: un profilo non sostituisce mai le impostazioni di una stampante. Scegli un altro nome per il profilo.</translation>
    </message>
</context>
</TS>
