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
<context>
    <name>SettingsFiles</name>
    <message>
        <source>The file
%1
holds your profile &quot;%2&quot;, which was kept: a printer&apos;s settings are never saved over a profile. Give the profile another name so that this printer&apos;s settings can be saved.</source>
        <translation>El archivo
%1
contiene su perfil «%2», que se ha conservado: la configuración de una impresora nunca sustituye a un perfil. Dé otro nombre al perfil para que la configuración de esta impresora pueda guardarse.</translation>
    </message>
    <message>
        <source>The file
%1
holds the settings of the printer &quot;%2&quot;, which were kept: a profile is never saved over a printer&apos;s settings. Choose another name for the profile.</source>
        <translation>El archivo
%1
contiene la configuración de la impresora «%2», que se ha conservado: un perfil nunca sustituye a la configuración de una impresora. Elija otro nombre para el perfil.</translation>
    </message>
</context>
</TS>
