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
<context>
    <name>SettingsFiles</name>
    <message>
        <source>The file
%1
holds your profile &quot;%2&quot;, which was kept: a printer&apos;s settings are never saved over a profile. Give the profile another name so that this printer&apos;s settings can be saved.</source>
        <translation>O ficheiro
%1
contém o seu perfil «%2», que foi mantido: as definições de uma impressora nunca substituem um perfil. Dê outro nome ao perfil para que as definições desta impressora possam ser guardadas.</translation>
    </message>
    <message>
        <source>The file
%1
holds the settings of the printer &quot;%2&quot;, which were kept: a profile is never saved over a printer&apos;s settings. Choose another name for the profile.</source>
        <translation>O ficheiro
%1
contém as definições da impressora «%2», que foram mantidas: um perfil nunca substitui as definições de uma impressora. Escolha outro nome para o perfil.</translation>
    </message>
</context>
</TS>
