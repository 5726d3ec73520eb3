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
<context>
    <name>SettingsFiles</name>
    <message>
        <source>The file
%1
holds your profile &quot;%2&quot;, which was kept: a printer&apos;s settings are never saved over a profile. Give the profile another name so that this printer&apos;s settings can be saved.</source>
        <translation>Die Datei
%1
enthält Ihr Profil „%2“, das erhalten blieb: Die Einstellungen eines Druckers ersetzen nie ein Profil. Geben Sie dem Profil einen anderen Namen, damit die Einstellungen dieses Druckers gespeichert werden können.</translation>
    </message>
    <message>
        <source>The file
%1
holds the settings of the printer &quot;%2&quot;, which were kept: a profile is never saved over a printer&apos;s settings. Choose another name for the profile.</source>
        <translation>Die Datei
%1
enthält die Einstellungen des Druckers „%2“, die erhalten blieben: Ein Profil ersetzt nie die Einstellungen eines Druckers. Wählen Sie einen anderen Namen für das Profil.</translation>
    </message>
</context>
</TS>
