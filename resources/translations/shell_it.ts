<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Informazioni su Quillboard</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Data collection</source>
        <translation>Raccolta dati</translation>
    </message>
    <message>
        <source>Legal notices</source>
        <translation>Note legali</translation>
    </message>
    <message>
        <source>Quillboard</source>
        <translation>Quillboard</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Copyright © %1 %2. All rights reserved.</source>
        <extracomment>%1 is the year, %2 the maker&apos;s name</extracomment>
        <translation>Copyright © %1 %2. Tutti i diritti riservati.</translation>
    </message>
</context>
<context>
    <name>CupsConnection</name>
    <message>
        <source>CUPS asks for a user name and password that this application does not send.</source>
        <translation>CUPS chiede un nome utente e una password che questa applicazione non invia.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) redirects the request to another address, which this application does not follow&#xa0;(HTTP&#xa0;%1).</source>
        <translation>Il sistema di stampa (CUPS) reindirizza la richiesta a un altro indirizzo, che questa applicazione non segue&#xa0;(HTTP&#xa0;%1).</translation>
    </message>
    <message>
        <source>The server does not speak TLS (encryption) on port %1.</source>
        <translation>Il server non parla TLS (cifratura) sulla porta %1.</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Legal Notices</source>
        <translation>Note legali</translation>
    </message>
</context>
<context>
    <name>LpOptionsRunner</name>
    <message>
        <source>Your CUPS options file
%1
is not a regular file, so the printing system (CUPS) cannot read it.
Please remove it or replace it with a regular file.</source>
        <translation>Il tuo file delle opzioni CUPS
%1
non è un file normale, quindi il sistema di stampa (CUPS) non può&#xa0;leggerlo.
Rimuovilo o sostituiscilo con un file normale.</translation>
    </message>
</context>
<context>
    <name>PrinterTab</name>
    <message>
        <source>Printer</source>
        <translation>Stampante</translation>
    </message>
    <message>
        <source>Printers</source>
        <translation>Stampanti</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destinazione</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Installed options</source>
        <translation>Opzioni installate</translation>
    </message>
    <message>
        <source>Root access is required to make changes to installable options</source>
        <translation>Per modificare le opzioni installabili è necessario l&apos;accesso root</translation>
    </message>
    <message>
        <source>Reading the printers...</source>
        <translation>Lettura delle stampanti...</translation>
    </message>
    <message>
        <source>Could not be read</source>
        <translation>Lettura non riuscita</translation>
    </message>
    <message>
        <source>These printers could not be read:
%1</source>
        <translation>Impossibile leggere queste stampanti:
%1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer.</source>
        <translation>Il sistema di stampa (CUPS) non risponde.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>Il sistema di stampa (CUPS) ha rifiutato la richiesta: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>Il sistema di stampa (CUPS) ha inviato una risposta che non è stato possibile leggere: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Idle</source>
        <translation>Inattiva</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>In pausa</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Stampa in corso</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpstat failed.</source>
        <translation>Errore: la stampante non esiste o lpstat non è riuscito.</translation>
    </message>
</context>
<context>
    <name>TelemetryDialog</name>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Data Collection</source>
        <translation>Raccolta dati</translation>
    </message>
    <message>
        <source>We ask you to help improve our application and/or products by providing usage information.</source>
        <translation>Ti chiediamo di aiutarci a migliorare la nostra applicazione e/o i nostri prodotti fornendo informazioni sull&apos;utilizzo.</translation>
    </message>
    <message>
        <source>The application DOES NOT collect any personal data.</source>
        <translation>L&apos;applicazione NON raccoglie alcun dato personale.</translation>
    </message>
    <message>
        <source>Regarding data collection, please read the PRIVACY POLICY as follows.</source>
        <translation>Per quanto riguarda la raccolta dei dati, leggi l&apos;INFORMATIVA SULLA PRIVACY riportata di seguito.</translation>
    </message>
    <message>
        <source>Yes, I want to help improve your products</source>
        <translation>Sì, desidero contribuire a migliorare i vostri prodotti</translation>
    </message>
    <message>
        <source>No, I do not wish to take part in this feature</source>
        <translation>No, non desidero partecipare a questa funzione</translation>
    </message>
</context>
<context>
    <name>VelDialog</name>
    <message>
        <source>Velmora Quillboard</source>
        <translation>Velmora Quillboard</translation>
    </message>
    <message>
        <source>Quillboard</source>
        <translation>Quillboard</translation>
    </message>
    <message>
        <source>Please do not run %1 as root.</source>
        <translation>Non eseguire %1 come root.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Salva con nome...</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profili</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>It looks like your installed printers have changed.
Reloading list now.</source>
        <translation>Sembra che le stampanti installate siano cambiate.
Ricaricamento dell&apos;elenco in corso.</translation>
    </message>
    <message>
        <source>Select a printer.</source>
        <translation>Seleziona una stampante.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Operazione riuscita</translation>
    </message>
    <message>
        <source>Settings applied.</source>
        <translation>Impostazioni applicate.</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpoptions failed.</source>
        <translation>Errore: la stampante non esiste o lpoptions non è riuscito.</translation>
    </message>
    <message>
        <source>Password Prompt</source>
        <translation>Richiesta password</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>Il sistema di stampa (CUPS) non risponde. Riprova più tardi.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read in time.
Click it again to try once more.</source>
        <translation>Non è stato possibile leggere in tempo la stampante %1.
Fai di nuovo clic su di essa per riprovare.</translation>
    </message>
    <message>
        <source>The printer %1 has changed in the printing system; nothing was applied.
Reloading list now.</source>
        <translation>La stampante %1 è cambiata nel sistema di stampa; non è stato applicato nulla.
Ricaricamento dell&apos;elenco in corso.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Please apply them again.</source>
        <translation>Il sistema di stampa (CUPS) non ha mantenuto le nuove impostazioni predefinite della stampante.
Applicale di nuovo.</translation>
    </message>
    <message>
        <source>The printer %1 is no longer installed; nothing was applied.
Reloading list now.</source>
        <translation>La stampante %1 non è più installata; non è stato applicato nulla.
Ricaricamento dell&apos;elenco in corso.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>Il sistema di stampa (CUPS) ha rifiutato la richiesta: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Your CUPS options file
%1
cannot be written.</source>
        <translation>Il sistema di stampa (CUPS) non ha mantenuto le nuove impostazioni predefinite della stampante.
Il tuo file delle opzioni CUPS
%1
non può essere scritto.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.
The Printer page shows what CUPS holds once it answers again.</source>
        <translation>Il sistema di stampa (CUPS) non ha risposto: le opzioni installate potrebbero essere state modificate oppure no.
La pagina Stampante mostrerà i valori di CUPS non appena risponderà di nuovo.</translation>
    </message>
    <message>
        <source>Your defaults for %1 could not be put back.
They were lost from your CUPS options file
%2
Please set them again.</source>
        <translation>Non è stato possibile ripristinare le tue impostazioni predefinite per&#xa0;%1.
Sono scomparse dal tuo file delle opzioni CUPS
%2
Impostale di nuovo.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>Il sistema di stampa (CUPS) ha inviato una risposta che non è stato possibile leggere: %1</translation>
    </message>
    <message>
        <source>The installed options were not changed: the printing system (CUPS) answers again and does not hold the change.</source>
        <translation>Le opzioni installate non sono state modificate: il sistema di stampa (CUPS) risponde di nuovo e non contiene la&#xa0;modifica.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them was ended while it wrote them, and the printing system (CUPS) does not hold the change.</source>
        <translation>Le opzioni installate non sono state modificate: lo strumento che le modifica è stato terminato mentre le scriveva, e il sistema di stampa (CUPS) non contiene la modifica.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read: receiving it failed on this computer.
%2</source>
        <translation>Non è stato possibile leggere la stampante %1: la ricezione non è riuscita su questo computer.
%2</translation>
    </message>
    <message>
        <source>The installed options were not changed: lpadmin did not finish in time.</source>
        <translation>Le opzioni installate non sono state modificate: lpadmin non ha finito in tempo.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but not all of your CUPS options file was kept.
%1</source>
        <translation>Le impostazioni predefinite della stampante sono state impostate, ma il tuo file delle opzioni CUPS non è stato conservato per intero.
%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
holds the printer&apos;s defaults on a line too long for the printing system (CUPS) to read whole, so CUPS does not see these settings: %2.</source>
        <translation>Il tuo file delle opzioni CUPS
%1
contiene le impostazioni predefinite della stampante in una riga troppo lunga perché il sistema di stampa (CUPS) la legga per intero, quindi CUPS non vede queste impostazioni: %2.</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
is too large to be checked: settings of other printers that writing may have removed from it could not be&#xa0;restored.</source>
        <translation>Il tuo file delle opzioni CUPS
%1
è troppo grande per essere controllato: non è stato possibile ripristinare le impostazioni di altre stampanti che la scrittura potrebbe aver rimosso dal file.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but your settings could not be&#xa0;saved.
%1</source>
        <translation>Le impostazioni predefinite della stampante sono state impostate, ma non è stato possibile salvare le impostazioni.
%1</translation>
    </message>
</context>
</TS>
