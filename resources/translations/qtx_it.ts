<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>QTXTab</name>
    <message>
        <source>Off</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Attivato</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Login user name</source>
        <translation>Nome utente di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>No notifications for policy conflicts</source>
        <translation>Nessuna notifica per i conflitti di criteri</translation>
    </message>
    <message>
        <source>Continue printing</source>
        <translation>Continua la stampa</translation>
    </message>
    <message>
        <source>Cancel printing</source>
        <translation>Annulla la stampa</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verifica</translation>
    </message>
    <message>
        <source>Server, Port, and Login user information must be filled out.</source>
        <translation>Compila Server, Porta e Nome utente di accesso.</translation>
    </message>
    <message>
        <source>You must click Verify after making changes.</source>
        <translation>Dopo aver apportato modifiche, fai clic su Verifica.</translation>
    </message>
    <message>
        <source>Login failed. The user name or password you entered is incorrect.</source>
        <translation>Accesso non riuscito. Il nome utente o la password immessi non sono corretti.</translation>
    </message>
    <message>
        <source>Unable to connect to the server.</source>
        <translation>Impossibile connettersi al server.</translation>
    </message>
    <message>
        <source>Server and user credentials have been authenticated and policies have been applied.</source>
        <translation>Il server e le credenziali dell&apos;utente sono stati autenticati e i criteri sono stati applicati.</translation>
    </message>
    <message>
        <source>Credentials and policies will be checked again during printing.</source>
        <translation>Le credenziali e i criteri verranno verificati di nuovo durante la stampa.</translation>
    </message>
    <message>
        <source>You do not have permission to print.</source>
        <translation>Non hai l&apos;autorizzazione per stampare.</translation>
    </message>
    <message>
        <source>The identity of the server could not be confirmed.</source>
        <translation>Non è stato possibile confermare l&apos;identità del server.</translation>
    </message>
    <message>
        <source>The identity of the server %1 could not be confirmed:</source>
        <translation>Non è stato possibile confermare l&apos;identità del server %1:</translation>
    </message>
    <message>
        <source>It differs from the certificate trusted before for this server.</source>
        <translation>È diverso dal certificato considerato attendibile in precedenza per questo server.</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint of its certificate:</source>
        <translation>Impronta SHA-256 del suo certificato:</translation>
    </message>
    <message>
        <source>Nothing has been sent to the server. Trust this certificate only if you know that it belongs to the server; it is then accepted for this server from now on.</source>
        <translation>Non è stato inviato nulla al server. Considera attendibile questo certificato solo se sei certo che appartenga al server; da quel momento verrà accettato per questo server.</translation>
    </message>
    <message>
        <source>Trust this certificate</source>
        <translation>Considera attendibile il certificato</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>%1 (%2 certificates)</source>
        <translation>%1 (%2 certificati)</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Non è stato possibile leggere la risposta del server.</translation>
    </message>
</context>
<context>
    <name>zcurl</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Il server non ha risposto in tempo.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was not accepted:</source>
        <translation>Il certificato del server non è stato accettato:</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>Il server ha risposto con lo stato %1.</translation>
    </message>
    <message>
        <source>The headers of the answer are larger than %1 KiB.</source>
        <translation>Le intestazioni della risposta superano %1 KiB.</translation>
    </message>
    <message>
        <source>The answer is larger than %1 KiB.</source>
        <translation>La risposta supera %1 KiB.</translation>
    </message>
    <message>
        <source>The connection ended before the whole answer had arrived.</source>
        <translation>La connessione si è chiusa prima che arrivasse la risposta completa.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid HTTP.</source>
        <translation>La risposta del server non è HTTP valido.</translation>
    </message>
    <message>
        <source>The certificate&apos;s key is too short (%1 bits).</source>
        <translation>La chiave del certificato è troppo corta (%1 bit).</translation>
    </message>
    <message>
        <source>The certificate is signed with a weak algorithm.</source>
        <translation>Il certificato è firmato con un algoritmo debole.</translation>
    </message>
    <message>
        <source>The certificate does not meet this system&apos;s security requirements.</source>
        <translation>Il certificato non soddisfa i requisiti di sicurezza di questo sistema.</translation>
    </message>
    <message>
        <source>The server must be a host name or an IP address.</source>
        <translation>Il server deve essere un nome host o un indirizzo IP.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>La porta deve essere un numero da 1 a 65535.</translation>
    </message>
    <message>
        <source>The headers and chunk framing of the answer are larger than %1 KiB.</source>
        <translation>Le intestazioni e la suddivisione in blocchi della risposta superano %1 KiB.</translation>
    </message>
    <message>
        <source>The certificate of the authority that issued it cannot be found.</source>
        <translation>Il certificato dell&apos;autorità che lo ha emesso non è stato trovato.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature cannot be read.</source>
        <translation>La firma del certificato non può essere letta.</translation>
    </message>
    <message>
        <source>The public key of the certificate&apos;s issuer cannot be read.</source>
        <translation>La chiave pubblica dell&apos;emittente del certificato non può essere letta.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature is not valid.</source>
        <translation>La firma del certificato non è valida.</translation>
    </message>
    <message>
        <source>The certificate is not valid yet.</source>
        <translation>Il certificato non è ancora valido.</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>Il certificato è scaduto.</translation>
    </message>
    <message>
        <source>The certificate&apos;s start of validity is not a valid date.</source>
        <translation>L&apos;inizio della validità del certificato non è una data valida.</translation>
    </message>
    <message>
        <source>The certificate&apos;s end of validity is not a valid date.</source>
        <translation>La fine della validità del certificato non è una data valida.</translation>
    </message>
    <message>
        <source>The certificate is self-signed and not trusted.</source>
        <translation>Il certificato è autofirmato e non è attendibile.</translation>
    </message>
    <message>
        <source>The certificate chain ends in a self-signed certificate that is not trusted.</source>
        <translation>La catena di certificati termina con un certificato autofirmato non attendibile.</translation>
    </message>
    <message>
        <source>The authority that issued the certificate is not among the trusted ones.</source>
        <translation>L&apos;autorità che ha emesso il certificato non è tra quelle attendibili.</translation>
    </message>
    <message>
        <source>The certificate cannot be verified.</source>
        <translation>Il certificato non può essere verificato.</translation>
    </message>
    <message>
        <source>The certificate has been revoked.</source>
        <translation>Il certificato è stato revocato.</translation>
    </message>
    <message>
        <source>An authority&apos;s certificate in the chain is not valid.</source>
        <translation>Il certificato di un&apos;autorità nella catena non è valido.</translation>
    </message>
    <message>
        <source>The certificate chain is longer than its authorities allow.</source>
        <translation>La catena di certificati è più lunga di quanto consentano le sue autorità.</translation>
    </message>
    <message>
        <source>The certificate is not meant to identify a server.</source>
        <translation>Il certificato non è destinato a identificare un server.</translation>
    </message>
    <message>
        <source>The authority is not trusted to identify servers.</source>
        <translation>L&apos;autorità non è considerata attendibile per identificare i server.</translation>
    </message>
    <message>
        <source>The authority is marked as never to identify servers.</source>
        <translation>L&apos;autorità è contrassegnata per non identificare mai i server.</translation>
    </message>
    <message>
        <source>The certificate does not match the authority that should have issued it.</source>
        <translation>Il certificato non corrisponde all&apos;autorità che avrebbe dovuto emetterlo.</translation>
    </message>
    <message>
        <source>The server presented no certificate.</source>
        <translation>Il server non ha presentato alcun certificato.</translation>
    </message>
    <message>
        <source>The certificate was not issued for the server&apos;s name or address.</source>
        <translation>Il certificato non è stato emesso per il nome o l&apos;indirizzo del server.</translation>
    </message>
    <message>
        <source>Secure connections are not available on this system.</source>
        <translation>Le connessioni sicure non sono disponibili su questo sistema.</translation>
    </message>
    <message>
        <source>The certificate is on the list of certificates never to be trusted.</source>
        <translation>Il certificato è nell&apos;elenco dei certificati da non considerare mai attendibili.</translation>
    </message>
    <message>
        <source>The connection through the proxy server failed.</source>
        <translation>La connessione tramite il server proxy non è riuscita.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Il server ha rifiutato la connessione.</translation>
    </message>
    <message>
        <source>The server closed the connection.</source>
        <translation>Il server ha chiuso la connessione.</translation>
    </message>
    <message>
        <source>The server&apos;s host name was not found.</source>
        <translation>Il nome host del server non è stato trovato.</translation>
    </message>
    <message>
        <source>The system does not allow the connection.</source>
        <translation>Il sistema non consente la connessione.</translation>
    </message>
    <message>
        <source>The system has no resources left for the connection.</source>
        <translation>Il sistema non ha più risorse per la connessione.</translation>
    </message>
    <message>
        <source>The connection timed out.</source>
        <translation>Il tempo per la connessione è scaduto.</translation>
    </message>
    <message>
        <source>The network cannot be reached.</source>
        <translation>La rete non è raggiungibile.</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>Non è stato possibile stabilire la connessione sicura.</translation>
    </message>
    <message>
        <source>The TLS library failed.</source>
        <translation>La libreria TLS ha avuto un errore.</translation>
    </message>
    <message>
        <source>The server asks for a client certificate, which this application does not send.</source>
        <translation>Il server richiede un certificato client, che questa applicazione non invia.</translation>
    </message>
    <message>
        <source>The answer is compressed or coded in a way this application does not read.</source>
        <translation>La risposta è compressa o codificata in un modo che questa applicazione non sa leggere.</translation>
    </message>
    <message>
        <source>The server&apos;s host name could not be looked up in time.</source>
        <translation>Non è stato possibile risolvere in tempo il nome host del server.</translation>
    </message>
    <message>
        <source>The name server did not answer in time.</source>
        <translation>Il server dei nomi non ha risposto in tempo.</translation>
    </message>
</context>
</TS>
